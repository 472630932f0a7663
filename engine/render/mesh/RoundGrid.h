#pragma once
// Shared by the sphere and the capsule: rows of latitude circles joined into quads.
#include <vector>

#include "engine/render/mesh/MeshBuilder.h"

namespace engine {

struct RoundRow {
    float centreY;   // height of the sphere centre this row belongs to
    float latitude;  // radians, -pi/2 (bottom pole) .. pi/2 (top pole)
    float v;         // texture v of the row
};

// Rows must go bottom to top. Each row gets (segments + 1) vertices (the seam column repeats
// the first with u = 1); pole rows collapse to a point and their quads become triangles.
void AddRoundGrid(MeshBuilder& b, const std::vector<RoundRow>& rows, float radius, int segments);

}  // namespace engine
