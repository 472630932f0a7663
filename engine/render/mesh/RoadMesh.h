#pragma once
// Road strip: a flat ribbon of constant width following a path of points. u runs across the
// road (0 at the left edge, 1 at the right), v along it in metres / uvLength, so a texture
// repeats every uvLength metres whatever the spacing of the points.
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class Mesh;

struct RoadOptions {
    std::vector<Vec3> path;  // centre line, at least two points
    float width = 8.0f;
    float uvLength = 8.0f;    // metres per texture repeat along the road
    int acrossSegments = 1;   // quads across the road
    bool closedLoop = false;  // join the last point back to the first (a circuit)
    Vec3 up = Vec3::Up();     // the road is banked only by the path's own heights
};
// With fewer than two distinct points the mesh is empty (and the problem is logged).
std::shared_ptr<Mesh> BuildRoad(const RoadOptions& options);

}  // namespace engine
