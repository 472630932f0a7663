#include "engine/render/gl/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/RenderView.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/DepthPass.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTargets.h"

namespace engine {
namespace {

constexpr float kFlatBottom = 0.05f;  // metres

// A sub-mesh casts when its material is drawn solid (blended surfaces let light through).
bool CastsShadow(const Material* m) {
    return m && m->renderMode != RenderMode::Transparent && m->renderMode != RenderMode::Additive;
}

bool RendererCasts(const ViewRenderer& r) {
    if (r.shadowCasting == ShadowCastingMode::Off) return false;
    const int n = std::min<int>(r.mesh->subMeshCount(), int(r.materials.size()));
    for (int s = 0; s < n; ++s)
        if (CastsShadow(r.materials[s])) return true;
    return false;
}

}  // namespace

float MaxScale(const Mat4& m) {
    const float sx = m.MultiplyVector(Vec3::Right()).Magnitude();
    const float sy = m.MultiplyVector(Vec3::Up()).Magnitude();
    const float sz = m.MultiplyVector(Vec3::Forward()).Magnitude();
    return std::max({sx, sy, sz, 1e-6f});
}

namespace {

// The box around `bounds` in the map's clip space (orthographic: no divide), grown into `lo`
// and `hi`.
void GrowProjected(const Mat4& lightViewProjection, const Bounds& bounds, Vec3& lo, Vec3& hi) {
    const Vec3 c = bounds.center, e = bounds.extents;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(c.x + (i & 1 ? e.x : -e.x), c.y + (i & 2 ? e.y : -e.y),
                          c.z + (i & 4 ? e.z : -e.z));
        const Vec3 p = lightViewProjection.MultiplyPoint3x4(corner);
        lo = Vec3::Min(lo, p);
        hi = Vec3::Max(hi, p);
    }
}

}  // namespace

bool InShadowMap(const Mat4& lightViewProjection, const Bounds& bounds) {
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    GrowProjected(lightViewProjection, bounds, lo, hi);
    // Clip space of the map: x and y in [-1, 1], depth up to 1 (the near side was pulled back
    // over every caster, so nothing that matters is in front of it).
    return hi.x >= -1.0f && lo.x <= 1.0f && hi.y >= -1.0f && lo.y <= 1.0f && lo.z <= 1.0f;
}

const std::vector<Bounds>& ShadowPass::CasterBounds(const RenderView& view) {
    casters_.clear();
    casting_.assign(view.renderers.size(), 0);
    float bottom = 1e30f;
    for (const ViewRenderer& r : view.renderers) bottom = std::min(bottom, r.worldBounds.Min().y);
    for (size_t i = 0; i < view.renderers.size(); ++i) {
        const ViewRenderer& r = view.renderers[i];
        // Something flat at the very bottom of the scene (the ground, a road on it) has
        // nothing below it to throw a shadow on: it stays out of the map, which it would
        // otherwise fill edge to edge.
        const Bounds& b = r.worldBounds;
        const bool flatAtBottom =
            b.extents.y * 2.0f <= kFlatBottom && b.Max().y <= bottom + kFlatBottom;
        if (!RendererCasts(r) || flatAtBottom) continue;
        casting_[i] = 1;
        casters_.push_back(b);
    }
    return casters_;
}

bool ShadowPass::CasterTexels(const RenderView& view, const Mat4& lightViewProjection, int size,
                              int out[4]) const {
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < view.renderers.size() && i < casting_.size(); ++i)
        if (casting_[i]) GrowProjected(lightViewProjection, view.renderers[i].worldBounds, lo, hi);
    // Two texels of margin: the receivers' filter reads around the texel they fall in.
    const float los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int a = 0; a < 2; ++a) {
        const float t0 = (std::clamp(los[a], -1.0f, 1.0f) * 0.5f + 0.5f) * float(size);
        const float t1 = (std::clamp(his[a], -1.0f, 1.0f) * 0.5f + 0.5f) * float(size);
        out[a] = std::max(int(std::floor(t0)) - 2, 0);
        out[a + 2] = std::min(int(std::ceil(t1)) + 2, size);
    }
    return out[2] > out[0] && out[3] > out[1];
}

void ShadowPass::Draw(const RenderView& view, const Mat4& lightViewProjection, float texelSize,
                      ShadowTarget& target, DepthPass& depth, GlMeshCache& meshes, int frameNumber,
                      GlFrameStats& stats) {
    const int size = target.size();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    int texels[4] = {0, 0, 0, 0};
    const bool any = depth.valid() && CasterTexels(view, lightViewProjection, size, texels);
    if (drawnTexture_ != target.texture() || drawnSize_ != size) {
        // A new map: all of it once.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawnTexture_ = target.texture();
        drawnSize_ = size;
    } else {
        // What the last frame drew and what this one will, together.
        int clear[4] = {texels[0], texels[1], texels[2], texels[3]};
        if (drawnTexels_[2] > drawnTexels_[0]) {
            if (!any) std::copy_n(drawnTexels_, 4, clear);
            for (int a = 0; a < 2; ++a) {
                clear[a] = std::min(clear[a], drawnTexels_[a]);
                clear[a + 2] = std::max(clear[a + 2], drawnTexels_[a + 2]);
            }
        }
        if (clear[2] > clear[0] && clear[3] > clear[1]) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(clear[0], clear[1], clear[2] - clear[0], clear[3] - clear[1]);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    std::copy_n(texels, 4, drawnTexels_);
    if (!any) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(texels[0], texels[1], texels[2] - texels[0], texels[3] - texels[1]);

    // The slope-scaled offset and the receivers' normal offset keep lit faces from shadowing
    // themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    const int drawsBefore = stats.drawCalls;
    depth.Begin();
    for (size_t i = 0; i < view.renderers.size() && i < casting_.size(); ++i) {
        const ViewRenderer& r = view.renderers[i];
        if (!casting_[i] || !InShadowMap(lightViewProjection, r.worldBounds)) continue;
        const GlMesh* gpu = meshes.Get(*r.mesh, frameNumber);
        if (!gpu) continue;
        const float tolerance = 0.5f * texelSize / MaxScale(r.localToWorld);
        stats.shadowTriangles +=
            depth.DrawRenderer(r, *gpu, lightViewProjection, tolerance,
                               r.shadowCasting == ShadowCastingMode::TwoSided, CastsShadow, stats);
        ++stats.shadowCasters;
    }
    depth.End();
    stats.shadowDrawCalls += stats.drawCalls - drawsBefore;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
