#pragma once
// Renders the depth of every shadow-casting renderer into the main light's shadow map.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct GlFrameStats;
struct RenderView;
class GlMeshCache;
class ShadowTarget;

class ShadowPass {
public:
    bool Init();
    // The world boxes of the renderers that cast shadows this frame (for fitting the map).
    const std::vector<Bounds>& CasterBounds(const RenderView& view);
    void Draw(const RenderView& view, const Mat4& lightViewProjection, ShadowTarget& target,
              GlMeshCache& meshes, int frameNumber, GlFrameStats& stats);

private:
    GlProgram program_;
    int model_ = -1;
    int lightViewProjection_ = -1;
    std::vector<Bounds> casters_;
};

}  // namespace engine
