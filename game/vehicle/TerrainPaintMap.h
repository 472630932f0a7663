#pragma once
// TerrainPaintMap: the paint layers of a landscape terrain as the editing-time bake reads
// them: a square grid of `resolution` x `resolution` cells over `size` (x and z used), each
// cell holding one weight per layer at weights[(x * resolution + y) * layers + layer].
#include <vector>

#include "engine/math/Vec3.h"

namespace Vexa {

struct TerrainPaintMap {
    engine::Vec3 size;
    int resolution = 0;
    int layers = 0;
    std::vector<float> weights;

    bool IsValid() const {
        return resolution > 0 && layers > 0 && size.x > 0.0f && size.z > 0.0f &&
               weights.size() == static_cast<size_t>(resolution) * resolution * layers;
    }
    float Weight(int x, int y, int layer) const {
        return weights[(static_cast<size_t>(x) * resolution + y) * layers + layer];
    }
};

}  // namespace Vexa
