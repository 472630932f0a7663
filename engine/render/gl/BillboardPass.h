#pragma once
// Particles as camera-facing quads and trails as camera-facing strips. The vertices of every
// system and trail a camera sees are built on the CPU in world space (colour, fog and fading
// worked out per vertex) and streamed into one buffer with one upload; systems next to each
// other that share a material go in one draw. Alpha-blended particles are sorted far to near
// within their system, additive ones are not (their sum does not depend on the order). Depth
// is tested, not written.
//
// Particles fade out as they come close to the camera and are never drawn bigger than half
// the view's height: smoke drifting through the lens would otherwise cover the screen with
// many layers of nearly invisible quads.
#include <cstdint>
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct CameraFrame;
struct GlFrameStats;
class GlTextureCache;
class Material;
struct ViewParticles;
struct ViewTrail;

// How close to the camera particles fade out: gone at `start` + half their size past the near
// plane, whole `length` + their size further on.
struct ParticleFade {
    float start = 0.0f;
    float length = 1.5f;
    float maxScreenFraction = 0.5f;  // of the view's height
};

// Which particles a draw takes: alpha-blended ones (smoke, dust) or additive ones (sparks,
// glow), or both.
enum class ParticleKind { All, Blended, Additive };

class BillboardPass {
public:
    ~BillboardPass();
    bool Init();
    // Builds and uploads what `frame`'s camera sees. Call before the two draws below.
    void Prepare(const CameraFrame& frame, GlFrameStats& stats);
    bool hasTrails() const { return trailBatches_ > 0; }
    bool hasParticles(ParticleKind kind = ParticleKind::All) const;
    // Where the blended particles land in the camera's viewport: x, y, width, height in pixels.
    const int* particleRect() const { return particleRect_; }
    // Trails, into the bound target.
    void DrawTrails(const CameraFrame& frame, GlTextureCache& textures, GlFrameStats& stats);
    // Particles. `separate`: into their own colour buffer cleared to (0, 0, 0, 1), which then
    // holds the particles' colour (premultiplied) and in alpha the share of the scene that
    // shows through: scene * alpha + colour puts them over the scene.
    // The bound target's depth buffer holds the scene's depth (a copy at its resolution).
    void DrawParticles(const CameraFrame& frame, GlTextureCache& textures, GlFrameStats& stats,
                       ParticleKind kind, bool separate);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Batch {
        const Material* material;
        int shape;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    struct Shader {
        GlProgram program;
        int viewProjection = -1;
    };
    void BuildParticles(const CameraFrame& frame, const ViewParticles& system, bool sort);
    void BuildTrail(const CameraFrame& frame, const ViewTrail& trail);
    void AddBatch(const Material* material, int shape, uint32_t firstIndex);
    void DrawBatches(const CameraFrame& frame, GlTextureCache& textures, GlFrameStats& stats,
                     size_t begin, size_t end, ParticleKind kind, bool separate);

    Shader shaders_[3][2][2];  // [shape][additive][view-aligned: particles, not trails]
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;  // trails first, then particles
    int trailBatches_ = 0;
    std::vector<std::pair<float, int>> order_;
    ParticleFade fade_;
    float ndcBounds_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the particles built so far
    int particleRect_[4] = {0, 0, 0, 0};
};

}  // namespace engine
