#pragma once
// Draws the mesh renderers a camera sees: opaque and alpha-tested surfaces first (front to
// back by program), then alpha-blended and additive ones back to front without depth writes.
// Lit surfaces get ambient light, the main directional light with its shadow map, up to
// shaders::kMaxLocalLights further lights chosen per renderer, emission and fog.
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct CameraFrame;
struct GlFrameStats;
class GlMeshCache;
class GlTextureCache;
class Material;
struct ViewRenderer;

class SurfacePass {
public:
    bool Init();
    void DrawOpaque(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                    int frameNumber, GlFrameStats& stats);
    void DrawTransparent(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                         int frameNumber, GlFrameStats& stats);

private:
    struct Item {
        const ViewRenderer* renderer;
        const Material* material;
        int subMesh;
        float sortKey;
        bool lit;
    };
    struct Locations {
        int model, normalMatrix, view, viewProjection, shadowMatrix, shadowNormalOffset,
            uvScaleOffset;
        int color, emission, mainTex, alphaMode, cutoff, glossiness, specular;
        int ambient, cameraPos, mainLight, mainLightDir, mainLightColor, shadowMap, shadowMode,
            shadowStrength, shadowTexel, shadowFadeStart, shadowFadeEnd, shadowDepthRange;
        int lightCount, lightPosition, lightColor, lightSpot;
        int fogMode, fogParams, fogColor;
        void Resolve(const GlProgram& p);
    };
    void Collect(const CameraFrame& frame, bool transparent);
    void DrawItems(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                   int frameNumber, GlFrameStats& stats);
    void BeginProgram(int which, const CameraFrame& frame);

    GlProgram programs_[2];  // 0 unlit, 1 lit
    Locations locations_[2];
    std::vector<Item> items_;
};

}  // namespace engine
