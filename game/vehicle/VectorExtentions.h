#pragma once
#include "engine/math/Vec3.h"

namespace Vexa {

struct VectorExtentions {
    // The vector with its vertical component set to 0.
    static engine::Vec3 ZeroHeight(engine::Vec3 vector) { return {vector.x, 0.0f, vector.z}; }
};

}  // namespace Vexa
