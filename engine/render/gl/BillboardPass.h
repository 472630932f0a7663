#pragma once
// Particles as camera-facing quads and trails as camera-facing strips. The vertices are built
// on the CPU each frame in world space and streamed into one buffer; alpha-blended particles
// are sorted far to near within their system. Depth is tested, not written.
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct CameraFrame;
struct GlFrameStats;
class GlTextureCache;
class Material;
struct ViewParticles;
struct ViewTrail;

class BillboardPass {
public:
    ~BillboardPass();
    bool Init();
    void Draw(const CameraFrame& frame, GlTextureCache& textures, GlFrameStats& stats);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void BuildParticles(const CameraFrame& frame, const ViewParticles& system, bool sort);
    void BuildTrail(const CameraFrame& frame, const ViewTrail& trail);
    void Submit(const Material* material, int defaultShape, GlTextureCache& textures,
                GlFrameStats& stats);

    GlProgram program_;
    int view_ = -1, viewProjection_ = -1, tint_ = -1, mainTex_ = -1, shape_ = -1, additive_ = -1,
        fogMode_ = -1, fogParams_ = -1, fogColor_ = -1;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<unsigned> indices_;
    std::vector<std::pair<float, int>> order_;
};

}  // namespace engine
