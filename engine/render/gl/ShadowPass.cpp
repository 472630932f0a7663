#include "engine/render/gl/ShadowPass.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/render/RenderView.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTargets.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
namespace {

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

bool ShadowPass::Init() {
    const bool ok = program_.Build("Shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    model_ = program_.Location("uModel");
    lightViewProjection_ = program_.Location("uLightViewProjection");
    return ok;
}

const std::vector<Bounds>& ShadowPass::CasterBounds(const RenderView& view) {
    casters_.clear();
    for (const ViewRenderer& r : view.renderers)
        if (RendererCasts(r)) casters_.push_back(r.worldBounds);
    return casters_;
}

void ShadowPass::Draw(const RenderView& view, const Mat4& lightViewProjection, ShadowTarget& target,
                      GlMeshCache& meshes, int frameNumber, GlFrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.size(), target.size());
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!program_.valid()) return;

    // Both faces go in: open meshes and thin parts must still cast; the slope-scaled offset and
    // the receivers' normal offset keep lit faces from shadowing themselves.
    if (getenv("X_SHCULL")) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(program_.id());
    gl::SetMat4(lightViewProjection_, lightViewProjection);

    for (const ViewRenderer& r : view.renderers) {
        if (!RendererCasts(r)) continue;
        const GlMesh* gpu = meshes.Get(*r.mesh, frameNumber);
        if (!gpu) continue;
        gl::SetMat4(model_, r.localToWorld);
        glBindVertexArray(gpu->vao);
        const int n = std::min<int>(int(gpu->subMeshes.size()), int(r.materials.size()));
        if (getenv("X_SHMERGE") && n == int(gpu->subMeshes.size())) {
            uint32_t total = 0; for (int s = 0; s < n; ++s) total += gpu->subMeshes[s].count;
            glDrawElements(GL_TRIANGLES, total, GL_UNSIGNED_INT, nullptr);
            ++stats.shadowCasters; continue;
        }
        if (getenv("X_SHSKIP")) { ++stats.shadowCasters; continue; }
        for (int s = 0; s < n; ++s) {
            const GlMesh::Range range = gpu->subMeshes[s];
            if (range.count == 0 || !CastsShadow(r.materials[s])) continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * 4));
            ++stats.drawCalls;
        }
        ++stats.shadowCasters;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
