#pragma once
// Renders the depth of every shadow-casting renderer into the main light's shadow map.
// Casters outside the map's box, and flat ones at the bottom of the scene, are skipped; a caster
// draws its light-facing side only (closed meshes give the same map at half the triangles), both
// sides when its renderer casts TwoSided or its material is double-sided.
//
// Only the part of the map the casters cover is cleared and drawn (with what the last frame
// drew there); the rest keeps the far depth, so a few cars in a map that spans a whole
// landscape do not cost a full-size clear every frame.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"

namespace engine {

class DepthPass;
struct GlFrameStats;
struct RenderView;
class GlMeshCache;
class ShadowTarget;

class ShadowPass {
public:
    // The world boxes of the renderers that cast shadows this frame (for fitting the map);
    // call before Draw, which draws those renderers.
    const std::vector<Bounds>& CasterBounds(const RenderView& view);
    // `texelSize`: metres per map texel; mesh detail finer than half of it is left out.
    void Draw(const RenderView& view, const Mat4& lightViewProjection, float texelSize,
              ShadowTarget& target, DepthPass& depth, GlMeshCache& meshes, int frameNumber,
              GlFrameStats& stats);

private:
    // The map texels (x0, y0, x1, y1) the casting renderers can cover; false when none.
    bool CasterTexels(const RenderView& view, const Mat4& lightViewProjection, int size,
                      int out[4]) const;

    // Texels drawn into by the last frame (x0, y0, x1, y1), and the map they were drawn in.
    int drawnTexels_[4] = {0, 0, 0, 0};
    unsigned drawnTexture_ = 0;
    int drawnSize_ = 0;
    std::vector<Bounds> casters_;
    std::vector<char> casting_;  // per renderer of the view, from CasterBounds
};

// The largest scale `m` applies along its axes (to turn world distances into mesh units).
float MaxScale(const Mat4& m);

// Whether any part of `bounds` can land in the map of `lightViewProjection` (orthographic).
bool InShadowMap(const Mat4& lightViewProjection, const Bounds& bounds);

}  // namespace engine
