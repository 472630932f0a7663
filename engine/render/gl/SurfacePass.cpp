#include "engine/render/gl/SurfacePass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/OcclusionBuffer.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/LightSelection.h"
#include "engine/render/gl/MeshDetail.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/SurfaceParams.h"

namespace engine {
namespace {

constexpr int kMainTexUnit = 0;
constexpr int kShadowUnit = 1;
constexpr int kMaxLights = shaders::kMaxLocalLights;

bool IsBlended(RenderMode mode) {
    return mode == RenderMode::Transparent || mode == RenderMode::Additive;
}

// The light table the shader reads: see uLightPosition / uLightColor / uLightSpot.
struct LightTable {
    float position[kMaxLights * 4];
    float color[kMaxLights * 4];
    float spot[kMaxLights * 4];
};

void WriteLight(const ViewLight& l, int i, LightTable& t) {
    float* p = &t.position[i * 4];
    float* c = &t.color[i * 4];
    float* s = &t.spot[i * 4];
    const Vec3 dir = l.direction.Normalized();
    if (l.type == LightType::Directional) {
        p[0] = -dir.x, p[1] = -dir.y, p[2] = -dir.z, p[3] = 0.0f;
    } else {
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = 1.0f;
    }
    const float range = std::max(l.range, 1e-4f);
    c[0] = l.color.r * l.intensity;
    c[1] = l.color.g * l.intensity;
    c[2] = l.color.b * l.intensity;
    c[3] = l.type == LightType::Directional ? 0.0f : 1.0f / (range * range);
    if (l.type == LightType::Spot) {
        // Smooth from the cone's edge to a fifth of the way towards its axis.
        const float outer =
            std::cos(Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        const float scale = 1.0f / std::max(0.2f * (1.0f - outer), 1e-5f);
        s[0] = dir.x * scale, s[1] = dir.y * scale, s[2] = dir.z * scale, s[3] = -outer * scale;
    } else {
        s[0] = s[1] = s[2] = 0.0f, s[3] = 1.0f;
    }
}

// Surfaces of up to this many triangles that cover at least kLightPassSurface of the view
// (ground, road) take a lamp in a light pass of their own when the lamp reaches at most
// kLightPassArea of the surface's part of the screen.
constexpr uint32_t kLightPassTriangles = 1024;
constexpr float kLightPassSurface = 0.1f;
constexpr float kLightPassArea = 0.35f;
// Two lamps' passes become one when the rect holding both is at most this share of their two
// rects together.
constexpr float kMergedLightPassArea = 0.75f;

// A big surface is split in a shadowed and an unshadowed part when the shadows can reach at
// most this share of its part of the screen.
constexpr float kShadowedArea = 0.5f;
constexpr float kFlatOnTop = 0.05f;  // metres

// Shrinks `a` to its overlap with `b`; false when they do not meet.
bool Intersect(Bounds& a, const Bounds& b) {
    const Vec3 lo = Vec3::Max(a.Min(), b.Min()), hi = Vec3::Min(a.Max(), b.Max());
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    a.SetMinMax(lo, hi);
    return true;
}

// Mesh detail smaller than this on screen is not drawn.
constexpr float kLodPixels = 1.0f;
// Opaque surfaces are handed to the rasteriser in pieces of about this many triangles (each
// piece ends a batch of work that a software rasteriser's threads finish together, so not
// much smaller).
constexpr int kHandOverTriangles = 15000;

// Nor are the pieces of a big merged mesh (windows, posts, road markings) thinner than this:
// at most a broken line of pixels.
constexpr float kPiecePixels = 0.5f;

// Pixels of the camera's viewport that `bounds` can cover (all of them when it reaches
// behind the camera).
float ScreenArea(const CameraFrame& frame, const Bounds& bounds) {
    int rect[4];
    if (!ScreenRect(bounds, frame.viewProjection, frame.viewport, rect))
        return float(frame.viewport[2]) * float(frame.viewport[3]);
    return float(rect[2]) * float(rect[3]);
}

// Exact comparisons (the math types' == is approximate), for skipping unchanged uniforms.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(Vec4 a, Vec4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

std::string Defines(const SurfacePass::VariantKey& k) {
    std::string d;
    d += "#define LIT " + std::to_string(k.lit ? 1 : 0) + "\n";
    d += "#define LIGHTS " + std::to_string(k.lights) + "\n";
    d += "#define SHADOWS " + std::to_string(k.shadows) + "\n";
    d += "#define FOG " + std::to_string(k.fog) + "\n";
    d += "#define CUTOUT " + std::to_string(k.cutout ? 1 : 0) + "\n";
    d += "#define BLENDED " + std::to_string(k.blended ? 1 : 0) + "\n";
    d += "#define TEXTURED " + std::to_string(k.textured ? 1 : 0) + "\n";
    d += "#define VERTEX_COLORS " + std::to_string(k.vertexColors ? 1 : 0) + "\n";
    d += "#define LIGHT_PASS " + std::to_string(k.lightPass ? 1 : 0) + "\n";
    return d;
}

std::string VariantName(const SurfacePass::VariantKey& k) {
    return std::string(k.lit ? "Standard" : "Unlit") + " (lights " + std::to_string(k.lights) +
           ", shadows " + std::to_string(k.shadows) + ", fog " + std::to_string(k.fog) +
           (k.cutout ? ", cutout" : "") + (k.blended ? ", blended" : "") +
           (k.textured ? ", textured" : "") + (k.vertexColors ? ", vertex colours" : "") +
           (k.lightPass ? ", light pass" : "") + ")";
}

}  // namespace

uint32_t SurfacePass::VariantKey::Packed() const {
    return uint32_t(lit) | uint32_t(lights) << 1 | uint32_t(shadows) << 5 | uint32_t(fog) << 7 |
           uint32_t(cutout) << 9 | uint32_t(blended) << 10 | uint32_t(textured) << 11 |
           uint32_t(vertexColors) << 12 | uint32_t(lightPass) << 13;
}

struct SurfacePass::Variant {
    GlProgram program;
    int model = -1, normalMatrix = -1, viewProjection = -1, viewDepthRow = -1, uvScaleOffset = -1;
    int shadowMatrix = -1, shadowNormalOffset = -1;
    int color = -1, emission = -1, cutoff = -1, specularPower = -1, specular = -1;
    int ambient = -1, cameraPos = -1, mainLightDir = -1, mainLightColor = -1;
    int shadowStrength = -1, shadowTexel = -1, shadowFade = -1, shadowBias = -1;
    int lightPosition = -1, lightColor = -1, lightSpot = -1;
    int fogParams = -1, fogColor = -1;

    // What was last written, to skip unchanged uniforms.
    int frameStamp = -1;
    bool haveSurface = false;
    Color lastColor, lastEmission;
    Vec4 lastUv;
    float lastCutoff = 0, lastPower = 0, lastSpecular = 0;
    int lightsStamp = -1;
    int lastLightCount = -1;
    int lastLights[kMaxLights] = {};

    bool Build(const VariantKey& key) {
        const std::string defines = Defines(key);
        if (!program.Build(VariantName(key), shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                           defines))
            return false;
        const GlProgram& p = program;
        model = p.Location("uModel");
        normalMatrix = p.Location("uNormalMatrix");
        viewProjection = p.Location("uViewProjection");
        viewDepthRow = p.Location("uViewDepthRow");
        uvScaleOffset = p.Location("uUvScaleOffset");
        shadowMatrix = p.Location("uShadowMatrix");
        shadowNormalOffset = p.Location("uShadowNormalOffset");
        color = p.Location("uColor");
        emission = p.Location("uEmission");
        cutoff = p.Location("uCutoff");
        specularPower = p.Location("uSpecularPower");
        specular = p.Location("uSpecular");
        ambient = p.Location("uAmbient");
        cameraPos = p.Location("uCameraPos");
        mainLightDir = p.Location("uMainLightDir");
        mainLightColor = p.Location("uMainLightColor");
        shadowStrength = p.Location("uShadowStrength");
        shadowTexel = p.Location("uShadowTexel");
        shadowFade = p.Location("uShadowFade");
        shadowBias = p.Location("uShadowBias");
        lightPosition = p.Location("uLightPosition");
        lightColor = p.Location("uLightColor");
        lightSpot = p.Location("uLightSpot");
        fogParams = p.Location("uFogParams");
        fogColor = p.Location("uFogColor");
        glUseProgram(p.id());
        glUniform1i(p.Location("uMainTex"), kMainTexUnit);
        glUniform1i(p.Location("uShadowMap"), kShadowUnit);
        return true;
    }
};

SurfacePass::SurfacePass() = default;
SurfacePass::~SurfacePass() = default;

bool SurfacePass::Init() {
    VariantKey unlit;
    VariantKey lit;
    lit.lit = true;
    lit.shadows = 3;
    lit.fog = 1;
    const bool ok = Find(unlit) != nullptr;
    return Find(lit) != nullptr && ok;
}

SurfacePass::Variant* SurfacePass::Find(const VariantKey& key) {
    auto [it, added] = variants_.try_emplace(key.Packed());
    if (added) {
        auto v = std::make_unique<Variant>();
        v->Build(key);  // a failure is logged once; the variant then stays invalid
        it->second = std::move(v);
        glUseProgram(0);
    }
    return it->second->program.valid() ? it->second.get() : nullptr;
}

// The screen rectangle of `receiver` that the casters' shadows can reach (each caster's box
// swept along the light down to the receiver's bottom), when it is at most `maxArea` pixels;
// false otherwise (or when it cannot be bounded).
bool ShadowedRect(const CameraFrame& frame, const Bounds& receiver, float maxArea, int out[4]) {
    const Vec3 down = -frame.mainLightTowards;
    if (!(down.y < -0.05f)) return false;  // grazing light: shadows reach too far
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const Bounds& caster : frame.shadowCasters) {
        const float drop = caster.Max().y - receiver.Min().y;
        // Entirely below the receiver, or lying flat on it (a road on the ground, the ground
        // itself): no shadow it throws can show.
        if (drop < 0.0f || (drop <= kFlatOnTop && caster.extents.y * 2.0f <= kFlatOnTop)) continue;
        Bounds swept = caster;
        const Vec3 shift = down * (drop / -down.y);
        swept.Encapsulate(caster.Min() + shift);
        swept.Encapsulate(caster.Max() + shift);
        if (!Intersect(swept, receiver)) continue;
        int rect[4];
        if (!ScreenRect(swept, frame.viewProjection, frame.viewport, rect)) return false;
        if (rect[2] <= 0 || rect[3] <= 0) continue;
        x0 = std::min(x0, rect[0]), y0 = std::min(y0, rect[1]);
        x1 = std::max(x1, rect[0] + rect[2]), y1 = std::max(y1, rect[1] + rect[3]);
    }
    if (x1 <= x0 || y1 <= y0) {
        out[0] = frame.viewport[0], out[1] = frame.viewport[1], out[2] = out[3] = 0;
        return true;
    }
    if (float(x1 - x0) * float(y1 - y0) > maxArea) return false;
    out[0] = x0, out[1] = y0, out[2] = x1 - x0, out[3] = y1 - y0;
    return true;
}

void SurfacePass::Collect(const CameraFrame& frame, bool transparent, GlFrameStats* stats) {
    items_.clear();
    const float viewportArea = float(frame.viewport[2]) * float(frame.viewport[3]);
    const uint32_t bit = frame.cameraIndex < 32 ? (1u << frame.cameraIndex) : 0u;
    for (const ViewRenderer& r : frame.view->renderers) {
        if (!(r.cameraMask & bit) || r.shadowCasting == ShadowCastingMode::ShadowsOnly) continue;
        if (frame.occlusion && !frame.occlusion->MaybeVisible(r.worldBounds)) {
            if (stats) ++stats->occludedRenderers;
            continue;
        }
        const int subMeshes = std::min<int>(r.mesh->subMeshCount(), int(r.materials.size()));
        const float distance = (r.worldBounds.center - frame.position).Magnitude();
        // Opaque: near to far by the far side of the bounds, leaving the depth test the most
        // to reject. Blended: far to near.
        const float key = transparent ? -distance : distance + r.worldBounds.extents.Magnitude();
        // Except that big cheap surfaces (ground, road) go first, and are handed on to the
        // rasteriser straight away: on a software rasteriser their pixels are most of the
        // frame's work, and that work then runs while the dense meshes are still being set
        // up, which costs far more than shading the bit of ground those meshes cover again.
        const bool screenFilling =
            !transparent && ScreenArea(frame, r.worldBounds) >= kLightPassSurface * viewportArea;
        for (int s = 0; s < subMeshes; ++s) {
            const Material* m = r.materials[s];
            if (!m || IsBlended(m->renderMode) != transparent) continue;
            const bool backdrop =
                screenFilling && r.mesh->GetTriangles(s).size() / 3 <= kLightPassTriangles;
            items_.push_back({&r, m, s, key, backdrop});
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.backdrop != b.backdrop) return a.backdrop;
        return a.sortKey < b.sortKey;
    });
}

void SurfacePass::BeginFrame(Variant& v, const CameraFrame& frame) {
    if (v.frameStamp == frameStamp_) return;
    v.frameStamp = frameStamp_;
    const Mat4& view = frame.viewMatrix;
    gl::SetMat4(v.viewProjection, frame.viewProjection);
    glUniform4f(v.viewDepthRow, view.m[2], view.m[6], view.m[10], view.m[14]);
    gl::SetVec3(v.cameraPos, frame.position);
    gl::SetColorRgb(v.ambient, frame.ambient);
    gl::SetVec3(v.mainLightDir, frame.mainLightTowards);
    gl::SetColorRgb(v.mainLightColor,
                    frame.mainLight >= 0 ? frame.mainLightRadiance : Color::Black());
    gl::SetMat4(v.shadowMatrix, frame.shadowMatrix);
    glUniform1f(v.shadowNormalOffset, frame.shadowNormalOffset);
    glUniform1f(v.shadowStrength, frame.shadowStrength);
    glUniform2f(v.shadowTexel, frame.shadowTexelUv, frame.shadowTexelUv);
    glUniform2f(v.shadowFade, frame.shadowFadeStart,
                1.0f / std::max(frame.shadowFadeEnd - frame.shadowFadeStart, 0.001f));
    const float range = std::max(frame.shadowDepthRange, 1e-3f);
    glUniform2f(v.shadowBias, 0.02f / range, 0.06f / range);
    const Vec3 fog = frame.fogParams;
    glUniform4f(v.fogParams, fog.x, fog.y, fog.z, 1.0f / std::max(fog.y - fog.x, 0.0001f));
    gl::SetColorRgb(v.fogColor, frame.fogColor);
}

void SurfacePass::Submit(const Submission& d, const CameraFrame& frame, GlFrameStats& stats) {
    const ViewRenderer& r = *d.renderer;
    const SurfaceParams& p = *d.params;
    Variant* v = Find(d.key);
    if (!v) return;
    if (v != state_.program) {
        glUseProgram(v->program.id());
        state_.program = v;
    }
    BeginFrame(*v, frame);

    gl::SetMat4(v->model, r.localToWorld);
    if (p.lit) {
        float normalMatrix[9];
        gl::NormalMatrix(r.localToWorld, normalMatrix);
        glUniformMatrix3fv(v->normalMatrix, 1, GL_FALSE, normalMatrix);
    }
    const float power = std::exp2(10.0f * p.glossiness + 1.0f);
    if (!v->haveSurface || !Same(v->lastColor, p.color)) gl::SetColor(v->color, p.color);
    if (!v->haveSurface || !Same(v->lastEmission, p.emission))
        gl::SetColorRgb(v->emission, p.emission);
    if (!v->haveSurface || !Same(v->lastUv, p.uvScaleOffset))
        gl::SetVec4(v->uvScaleOffset, p.uvScaleOffset);
    if (!v->haveSurface || v->lastCutoff != p.cutoff) glUniform1f(v->cutoff, p.cutoff);
    if (!v->haveSurface || v->lastPower != power) glUniform1f(v->specularPower, power);
    if (!v->haveSurface || v->lastSpecular != p.specular) glUniform1f(v->specular, p.specular);
    v->haveSurface = true;
    v->lastColor = p.color, v->lastEmission = p.emission, v->lastUv = p.uvScaleOffset;
    v->lastCutoff = p.cutoff, v->lastPower = power, v->lastSpecular = p.specular;

    // The light table is resent only when this draw's lights differ from the last one's
    // (the lights themselves only change between frames).
    const int n = d.lightCount;
    if (n > 0 && (v->lastLightCount != n || v->lightsStamp != frameStamp_ ||
                  std::memcmp(v->lastLights, d.lights, sizeof(int) * n) != 0)) {
        LightTable table;
        for (int i = 0; i < n; ++i) WriteLight(frame.view->lights[d.lights[i]], i, table);
        glUniform4fv(v->lightPosition, n, table.position);
        glUniform4fv(v->lightColor, n, table.color);
        glUniform4fv(v->lightSpot, n, table.spot);
        v->lastLightCount = n;
        v->lightsStamp = frameStamp_;
        std::memcpy(v->lastLights, d.lights, sizeof(int) * n);
    }

    if (d.texture && d.texture != state_.texture) {
        glBindTexture(GL_TEXTURE_2D, d.texture);
        state_.texture = d.texture;
    }
    if (int(!p.doubleSided) != state_.cull) {
        state_.cull = p.doubleSided ? 0 : 1;
        if (state_.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (d.key.blended && p.mode != state_.blend) {
        state_.blend = p.mode;
        if (p.mode == RenderMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    glBindVertexArray(d.vao);
    auto draw = [&](uint32_t first, uint32_t count) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
    };
    if (d.ranges) {
        for (const GlMesh::Range& range : *d.ranges) draw(range.first, range.count);
    } else {
        draw(d.first, d.count);
    }
}

void SurfacePass::DrawItems(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                            int frameNumber, GlFrameStats& stats, bool opaque) {
    const auto& lights = frame.view->lights;
    const int fog = frame.fogMode < 0 ? 0 : std::min(frame.fogMode, 2) + 1;
    const float viewportArea = float(frame.viewport[2]) * float(frame.viewport[3]);
    state_ = DrawState();
    lightPasses_.clear();
    chunkRanges_.clear();
    paramStore_.clear();
    paramStore_.reserve(items_.size());

    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);

    bool inBackdrops = !items_.empty() && items_.front().backdrop;
    int handedOver = stats.triangles;
    for (const Item& item : items_) {
        // The backdrops with their lamps, to the rasteriser now (see Collect), and the rest of
        // the opaque surfaces every kHandOverTriangles: a software rasteriser then shades
        // them while the next are being submitted, instead of idling until the whole pass is.
        const bool backdropsDone = inBackdrops && !item.backdrop;
        if (backdropsDone ||
            (opaque && !inBackdrops && stats.triangles - handedOver >= kHandOverTriangles)) {
            inBackdrops = false;
            DrawLightPasses(frame, stats);
            glFlush();
            handedOver = stats.triangles;
        }
        const ViewRenderer& r = *item.renderer;
        const GlMesh* gpu = meshes.Get(*r.mesh, frameNumber);
        if (!gpu || item.subMesh >= int(gpu->subMeshes.size())) continue;
        GlMesh::Range range = gpu->Pick(item.subMesh, DetailTolerance(frame, r, kLodPixels));
        const std::vector<GlMesh::Range>* chunks = nullptr;
        const bool perspective = !frame.orthographic && frame.lodScale > 0.0f;
        const float sizePerDistance =
            frame.options.simplifiedMeshes && perspective ? kPiecePixels / frame.lodScale : 0.0f;
        if (frame.options.chunkedMeshes && gpu->chunked(item.subMesh)) {
            // Only the chunks in view, tested in the mesh's own space.
            auto& list = chunkRanges_.emplace_back();
            const Mat4 meshToClip = frame.viewProjection * r.localToWorld;
            range.count = gpu->VisibleChunks(
                item.subMesh, CalculateFrustumPlanes(meshToClip), list,
                r.localToWorld.Inverse().MultiplyPoint3x4(frame.position), sizePerDistance,
                frame.occlusion, &meshToClip, opaque ? &stats.occludedChunks : nullptr,
                std::sqrt(r.worldBounds.SqrDistance(frame.position)) / MaxScale(r.localToWorld));
            chunks = &list;
        } else if (sizePerDistance > 0.0f && gpu->pieced(item.subMesh) &&
                   range.first == gpu->subMeshes[item.subMesh].first) {
            // The pieces big enough to show from the renderer's nearest point.
            const float distance = std::sqrt(r.worldBounds.SqrDistance(frame.position));
            range.count = gpu->PiecesAtLeast(item.subMesh,
                                             sizePerDistance * distance / MaxScale(r.localToWorld));
        }
        if (range.count == 0) continue;
        paramStore_.push_back(ResolveSurface(*item.material, r.propertyBlock));
        const SurfaceParams& p = paramStore_.back();

        Submission d;
        d.renderer = &r;
        d.params = &p;
        d.vao = gpu->vao;
        d.first = range.first;
        d.count = range.count;
        d.ranges = chunks;
        d.texture = p.texture.empty() ? 0 : textures.Find(p.texture);
        d.key.lit = p.lit;
        d.key.fog = fog;
        d.key.cutout = p.mode == RenderMode::Cutout;
        d.key.blended = IsBlended(p.mode);
        d.key.textured = d.texture != 0;
        d.key.vertexColors = !r.mesh->colors().empty();
        if (p.lit) {
            int chosen[kMaxLights];
            const int n = SelectLights(lights, frame.mainLight, r.worldBounds, r.layer, chosen,
                                       std::clamp(frame.maxLocalLights, 0, kMaxLights));
            // A cheap, big surface (ground, road) takes a lamp that lights only a small part of
            // the view in a pass of its own, scissored to where the lamp reaches, instead of
            // working the lamp out over every pixel it covers.
            const bool big = opaque && range.count / 3 <= kLightPassTriangles &&
                             (frame.options.lightPasses || frame.options.shadowedRegions);
            const float surfaceArea = big ? ScreenArea(frame, r.worldBounds) : viewportArea;
            const bool large = big && surfaceArea >= kLightPassSurface * viewportArea;
            const bool split = large && frame.options.lightPasses;
            const size_t firstPass = lightPasses_.size();
            for (int i = 0; i < n; ++i) {
                LightPass pass;
                pass.base = d;
                pass.lights[0] = chosen[i];
                pass.lightCount = 1;
                Bounds reach;
                const bool bounded = split && LightBox(lights[chosen[i]], reach);
                if (bounded && !Intersect(reach, r.worldBounds)) continue;  // cannot reach it
                if (!bounded ||
                    !ScreenRect(reach, frame.viewProjection, frame.viewport, pass.rect)) {
                    d.lights[d.lightCount++] = chosen[i];
                } else if (pass.rect[2] > 0 && pass.rect[3] > 0) {
                    if (float(pass.rect[2]) * float(pass.rect[3]) > kLightPassArea * surfaceArea)
                        d.lights[d.lightCount++] = chosen[i];
                    else
                        lightPasses_.push_back(pass);
                }  // else: the lamp lights nothing of it in view
            }
            MergeLightPasses(firstPass);
            d.key.lights = d.lightCount;
            // Blended surfaces (glass) take no shadows, as is usual for see-through
            // materials: the shadow on them hardly shows, and its filter is the dearest part
            // of their pixels, two layers of which are drawn where glass is double-sided.
            d.key.shadows = r.receiveShadows && !d.key.blended ? frame.shadowMode : 0;
            int rect[4];
            if (large && frame.options.shadowedRegions && d.key.shadows > 0 &&
                ShadowedRect(frame, r.worldBounds, surfaceArea * kShadowedArea, rect)) {
                // Where shadows can fall, drawn first with them; the rest after without, the
                // depth test (less, not equal) leaving what the first draw covered alone.
                if (rect[2] > 0 && rect[3] > 0) {
                    glScissor(rect[0], rect[1], rect[2], rect[3]);
                    Submit(d, frame, stats);
                    glScissor(frame.viewport[0], frame.viewport[1], frame.viewport[2],
                              frame.viewport[3]);
                }
                ++stats.shadowedRegions;
                d.key.shadows = 0;
                glDepthFunc(GL_LESS);
                Submit(d, frame, stats);
                glDepthFunc(GL_LEQUAL);
                continue;
            }
        }
        Submit(d, frame, stats);
    }

    DrawLightPasses(frame, stats);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void SurfacePass::DrawLightPasses(const CameraFrame& frame, GlFrameStats& stats) {
    if (!lightPasses_.empty()) {
        stats.lightPasses += static_cast<int>(lightPasses_.size());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        for (LightPass& pass : lightPasses_) {
            Submission d = pass.base;
            d.key.lights = pass.lightCount;
            d.key.shadows = 0;
            d.key.lightPass = true;
            d.key.blended = false;
            d.lightCount = pass.lightCount;
            std::copy_n(pass.lights, pass.lightCount, d.lights);
            glScissor(pass.rect[0], pass.rect[1], pass.rect[2], pass.rect[3]);
            Submit(d, frame, stats);
        }
        glScissor(frame.viewport[0], frame.viewport[1], frame.viewport[2], frame.viewport[3]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    lightPasses_.clear();
}

void SurfacePass::MergeLightPasses(size_t first) {
    auto area = [](const int* r) { return float(r[2]) * float(r[3]); };
    for (size_t a = first; a < lightPasses_.size(); ++a) {
        for (size_t b = a + 1; b < lightPasses_.size();) {
            LightPass& p = lightPasses_[a];
            const LightPass& q = lightPasses_[b];
            const int x0 = std::min(p.rect[0], q.rect[0]), y0 = std::min(p.rect[1], q.rect[1]);
            const int x1 = std::max(p.rect[0] + p.rect[2], q.rect[0] + q.rect[2]);
            const int y1 = std::max(p.rect[1] + p.rect[3], q.rect[1] + q.rect[3]);
            const int u[4] = {x0, y0, x1 - x0, y1 - y0};
            // Filling and blending a pixel costs about as much as two lamps on it.
            if (p.lightCount + q.lightCount > kMaxLights ||
                area(u) > kMergedLightPassArea * (area(p.rect) + area(q.rect))) {
                ++b;
                continue;
            }
            std::copy_n(q.lights, q.lightCount, p.lights + p.lightCount);
            p.lightCount += q.lightCount;
            std::copy_n(u, 4, p.rect);
            lightPasses_.erase(lightPasses_.begin() + std::ptrdiff_t(b));
            b = a + 1;  // the grown pass may now take ones it did not before
        }
    }
}

void SurfacePass::DrawOpaque(const CameraFrame& frame, GlMeshCache& meshes,
                             GlTextureCache& textures, int frameNumber, GlFrameStats& stats) {
    ++frameStamp_;
    Collect(frame, false, &stats);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // No flush after the opaque surfaces: what follows (glass, trails, the reduced particles
    // beside the image) stays in the same batch of work for a software rasteriser, whose
    // threads then share the crowded particle tiles with the scene's instead of waiting for
    // the scene's slowest tile first.
    DrawItems(frame, meshes, textures, frameNumber, stats, true);
}

void SurfacePass::DrawTransparent(const CameraFrame& frame, GlMeshCache& meshes,
                                  GlTextureCache& textures, int frameNumber, GlFrameStats& stats) {
    Collect(frame, true, nullptr);
    if (items_.empty()) return;
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    DrawItems(frame, meshes, textures, frameNumber, stats, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
