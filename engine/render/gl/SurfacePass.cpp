#include "engine/render/gl/SurfacePass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderView.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/LightSelection.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/SurfaceParams.h"

namespace engine {
namespace {

constexpr int kMainTexUnit = 0;
constexpr int kShadowUnit = 1;

bool IsBlended(RenderMode mode) {
    return mode == RenderMode::Transparent || mode == RenderMode::Additive;
}

}  // namespace

void SurfacePass::Locations::Resolve(const GlProgram& p) {
    model = p.Location("uModel");
    normalMatrix = p.Location("uNormalMatrix");
    view = p.Location("uView");
    viewProjection = p.Location("uViewProjection");
    shadowMatrix = p.Location("uShadowMatrix");
    shadowNormalOffset = p.Location("uShadowNormalOffset");
    uvScaleOffset = p.Location("uUvScaleOffset");
    color = p.Location("uColor");
    emission = p.Location("uEmission");
    mainTex = p.Location("uMainTex");
    alphaMode = p.Location("uAlphaMode");
    cutoff = p.Location("uCutoff");
    glossiness = p.Location("uGlossiness");
    specular = p.Location("uSpecular");
    ambient = p.Location("uAmbient");
    cameraPos = p.Location("uCameraPos");
    mainLight = p.Location("uMainLight");
    mainLightDir = p.Location("uMainLightDir");
    mainLightColor = p.Location("uMainLightColor");
    shadowMap = p.Location("uShadowMap");
    shadowMode = p.Location("uShadowMode");
    shadowStrength = p.Location("uShadowStrength");
    shadowTexel = p.Location("uShadowTexel");
    shadowFadeStart = p.Location("uShadowFadeStart");
    shadowFadeEnd = p.Location("uShadowFadeEnd");
    shadowDepthRange = p.Location("uShadowDepthRange");
    lightCount = p.Location("uLightCount");
    lightPosition = p.Location("uLightPosition");
    lightColor = p.Location("uLightColor");
    lightSpot = p.Location("uLightSpot");
    fogMode = p.Location("uFogMode");
    fogParams = p.Location("uFogParams");
    fogColor = p.Location("uFogColor");
}

bool SurfacePass::Init() {
    bool ok = programs_[0].Build("Unlit", shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                                 "#define LIT 0\n");
    ok = programs_[1].Build("Standard", shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                            "#define LIT 1\n") &&
         ok;
    for (int i = 0; i < 2; ++i) {
        locations_[i].Resolve(programs_[i]);
        if (!programs_[i].valid()) continue;
        glUseProgram(programs_[i].id());
        glUniform1i(locations_[i].mainTex, kMainTexUnit);
        glUniform1i(locations_[i].shadowMap, kShadowUnit);
    }
    glUseProgram(0);
    return ok;
}

void SurfacePass::Collect(const CameraFrame& frame, bool transparent) {
    items_.clear();
    const uint32_t bit = frame.cameraIndex < 32 ? (1u << frame.cameraIndex) : 0u;
    for (const ViewRenderer& r : frame.view->renderers) {
        if (!(r.cameraMask & bit) || r.shadowCasting == ShadowCastingMode::ShadowsOnly) continue;
        const int subMeshes = std::min<int>(r.mesh->subMeshCount(), int(r.materials.size()));
        for (int s = 0; s < subMeshes; ++s) {
            const Material* m = r.materials[s];
            if (!m || IsBlended(m->renderMode) != transparent) continue;
            const float distance2 = (r.worldBounds.center - frame.position).SqrMagnitude();
            const bool lit = IsLitShader(m->shader);
            // Opaque: grouped by program, then near to far (early depth rejects more);
            // blended: far to near.
            items_.push_back({&r, m, s, transparent ? -distance2 : distance2, lit});
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [transparent](const Item& a, const Item& b) {
        if (!transparent && a.lit != b.lit) return a.lit < b.lit;
        return a.sortKey < b.sortKey;
    });
}

void SurfacePass::BeginProgram(int which, const CameraFrame& frame) {
    const Locations& u = locations_[which];
    glUseProgram(programs_[which].id());
    gl::SetMat4(u.view, frame.viewMatrix);
    gl::SetMat4(u.viewProjection, frame.viewProjection);
    gl::SetVec3(u.cameraPos, frame.position);
    gl::SetColorRgb(u.ambient, frame.ambient);
    glUniform1i(u.fogMode, frame.fogMode);
    gl::SetVec3(u.fogParams, frame.fogParams);
    gl::SetColorRgb(u.fogColor, frame.fogColor);
    glUniform1i(u.mainLight, frame.mainLight >= 0 ? 1 : 0);
    gl::SetVec3(u.mainLightDir, frame.mainLightTowards);
    gl::SetColorRgb(u.mainLightColor, frame.mainLightRadiance);
    gl::SetMat4(u.shadowMatrix, frame.shadowMatrix);
    glUniform1f(u.shadowNormalOffset, frame.shadowNormalOffset);
    glUniform1f(u.shadowStrength, frame.shadowStrength);
    glUniform2f(u.shadowTexel, frame.shadowTexelUv, frame.shadowTexelUv);
    glUniform1f(u.shadowFadeStart, frame.shadowFadeStart);
    glUniform1f(u.shadowFadeEnd, frame.shadowFadeEnd);
    glUniform1f(u.shadowDepthRange, frame.shadowDepthRange);
}

void SurfacePass::DrawItems(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                            int frameNumber, GlFrameStats& stats) {
    int current = -1;
    const auto& lights = frame.view->lights;
    float lightPosition[shaders::kMaxLocalLights * 4];
    float lightColor[shaders::kMaxLocalLights * 4];
    float lightSpot[shaders::kMaxLocalLights * 4];
    int chosen[shaders::kMaxLocalLights];

    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);

    for (const Item& item : items_) {
        const ViewRenderer& r = *item.renderer;
        const GlMesh* gpu = meshes.Get(*r.mesh, frameNumber);
        if (!gpu || item.subMesh >= int(gpu->subMeshes.size())) continue;
        const GlMesh::Range range = gpu->subMeshes[item.subMesh];
        if (range.count == 0) continue;
        const int which = item.lit ? 1 : 0;
        if (!programs_[which].valid()) continue;
        if (which != current) {
            BeginProgram(which, frame);
            current = which;
        }
        const Locations& u = locations_[which];
        const SurfaceParams p = ResolveSurface(*item.material, r.propertyBlock);

        gl::SetMat4(u.model, r.localToWorld);
        float normalMatrix[9];
        gl::NormalMatrix(r.localToWorld, normalMatrix);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normalMatrix);
        gl::SetVec4(u.uvScaleOffset, p.uvScaleOffset);
        gl::SetColor(u.color, p.color);
        gl::SetColorRgb(u.emission, p.emission);
        glUniform1i(u.alphaMode, p.mode == RenderMode::Cutout ? 1 : (IsBlended(p.mode) ? 2 : 0));
        glUniform1f(u.cutoff, p.cutoff);
        glUniform1f(u.glossiness, p.glossiness);
        glUniform1f(u.specular, p.specular);
        glUniform1i(u.shadowMode, r.receiveShadows ? frame.shadowMode : 0);

        if (item.lit) {
            const int n = SelectLights(lights, frame.mainLight, r.worldBounds, r.layer, chosen,
                                       shaders::kMaxLocalLights);
            for (int i = 0; i < n; ++i) {
                const ViewLight& l = lights[chosen[i]];
                const bool directional = l.type == LightType::Directional;
                const Vec3 pos = directional ? -l.direction.Normalized() : l.position;
                const float type = directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
                const Vec3 spot = l.direction.Normalized();
                const float cosOuter =
                    std::cos(Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
                lightPosition[i * 4 + 0] = pos.x;
                lightPosition[i * 4 + 1] = pos.y;
                lightPosition[i * 4 + 2] = pos.z;
                lightPosition[i * 4 + 3] = type;
                lightColor[i * 4 + 0] = l.color.r * l.intensity;
                lightColor[i * 4 + 1] = l.color.g * l.intensity;
                lightColor[i * 4 + 2] = l.color.b * l.intensity;
                lightColor[i * 4 + 3] = l.range;
                lightSpot[i * 4 + 0] = spot.x;
                lightSpot[i * 4 + 1] = spot.y;
                lightSpot[i * 4 + 2] = spot.z;
                lightSpot[i * 4 + 3] = cosOuter;
            }
            glUniform1i(u.lightCount, n);
            if (n > 0) {
                glUniform4fv(u.lightPosition, n, lightPosition);
                glUniform4fv(u.lightColor, n, lightColor);
                glUniform4fv(u.lightSpot, n, lightSpot);
            }
        }

        unsigned texture = p.texture.empty() ? 0 : textures.Find(p.texture);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());

        if (p.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (p.mode == RenderMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else if (p.mode == RenderMode::Transparent)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(range.count / 3);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void SurfacePass::DrawOpaque(const CameraFrame& frame, GlMeshCache& meshes,
                             GlTextureCache& textures, int frameNumber, GlFrameStats& stats) {
    Collect(frame, false);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    DrawItems(frame, meshes, textures, frameNumber, stats);
}

void SurfacePass::DrawTransparent(const CameraFrame& frame, GlMeshCache& meshes,
                                  GlTextureCache& textures, int frameNumber, GlFrameStats& stats) {
    Collect(frame, true);
    if (items_.empty()) return;
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    DrawItems(frame, meshes, textures, frameNumber, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
