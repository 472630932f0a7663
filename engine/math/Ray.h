#pragma once
// Half-line from origin along a unit direction; distances along it are in world units.
#include "engine/math/Vec3.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    constexpr Ray() = default;
    // direction is normalised; a (nearly) zero direction stays zero and the ray hits nothing
    // it does not start in.
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
