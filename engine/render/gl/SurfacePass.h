#pragma once
// Draws the mesh renderers a camera sees: opaque and alpha-tested surfaces first, front to
// back, then alpha-blended and additive ones back to front without depth writes. Lit surfaces
// get ambient light, the main directional light with its shadow map, up to
// shaders::kMaxLocalLights further lights chosen per renderer, emission and fog.
//
// Every combination of those features is its own program variant (built on first use), so a
// fragment only runs the code it needs; uniforms are written only when their value changes.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"
#include "engine/render/data/RenderEnums.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/SurfaceParams.h"

namespace engine {

struct CameraFrame;
struct GlFrameStats;
class GlTextureCache;
class Material;
class MaterialPropertyBlock;
struct ViewRenderer;

class SurfacePass {
public:
    SurfacePass();
    ~SurfacePass();
    // Builds the plain lit and unlit variants, so a broken shader shows at start-up.
    bool Init();
    void DrawOpaque(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                    int frameNumber, GlFrameStats& stats);
    void DrawTransparent(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                         int frameNumber, GlFrameStats& stats);
    int variantCount() const { return static_cast<int>(variants_.size()); }

    // What selects a program variant.
    struct VariantKey {
        bool lit = false;
        int lights = 0;   // local lights, 0..kMaxLocalLights
        int shadows = 0;  // 0 none, else the filter (see CameraFrame::shadowMode)
        int fog = 0;      // 0 off, 1 linear, 2 exp, 3 exp2
        bool cutout = false;
        bool blended = false;
        bool textured = false;
        bool vertexColors = false;
        bool lightPass = false;  // local lights only, added over the surface
        uint32_t Packed() const;
    };

private:
    struct Variant;
    struct Item {
        const ViewRenderer* renderer;
        const Material* material;
        int subMesh;
        float sortKey;
        bool backdrop;  // a big, cheap surface (ground, road): drawn first, see Collect
    };
    // One draw, worked out.
    struct Submission {
        const ViewRenderer* renderer = nullptr;
        const SurfaceParams* params = nullptr;
        VariantKey key;
        unsigned vao = 0;
        uint32_t first = 0, count = 0;
        // Instead of first and count: the chunks in view (a chunked sub-mesh).
        const std::vector<GlMesh::Range>* ranges = nullptr;
        unsigned texture = 0;
        int lightCount = 0;
        int lights[shaders::kMaxLocalLights] = {};
    };
    // Lamps added over a surface drawn before, in one scissored pass.
    struct LightPass {
        Submission base;
        int lights[shaders::kMaxLocalLights] = {};
        int lightCount = 0;
        int rect[4] = {0, 0, 0, 0};  // scissor: where the lamps reach the surface
    };
    // Lamps of the surface drawn last whose rects largely overlap go in one pass: the pixels
    // are filled and blended once for all of them.
    void MergeLightPasses(size_t first);
    // Draws the light passes gathered so far, and forgets them.
    void DrawLightPasses(const CameraFrame& frame, GlFrameStats& stats);
    // GL state the draws of a pass have set, to skip setting it again.
    struct DrawState {
        Variant* program = nullptr;
        unsigned texture = ~0u;
        int cull = -1;
        RenderMode blend = RenderMode::Opaque;
    };
    // Counts in `stats` (when given) the renderers left out as hidden.
    void Collect(const CameraFrame& frame, bool transparent, GlFrameStats* stats);
    void DrawItems(const CameraFrame& frame, GlMeshCache& meshes, GlTextureCache& textures,
                   int frameNumber, GlFrameStats& stats, bool opaque);
    void Submit(const Submission& d, const CameraFrame& frame, GlFrameStats& stats);
    Variant* Find(const VariantKey& key);
    void BeginFrame(Variant& v, const CameraFrame& frame);

    std::unordered_map<uint32_t, std::unique_ptr<Variant>> variants_;
    std::vector<Item> items_;
    std::vector<SurfaceParams> paramStore_;
    std::vector<LightPass> lightPasses_;
    std::deque<std::vector<GlMesh::Range>> chunkRanges_;  // this pass's, one list per draw
    DrawState state_;
    int frameStamp_ = 0;  // moves on for every camera drawn, so per-camera uniforms are resent
};

}  // namespace engine
