#pragma once
// Suspension force and the share of the body's mass each wheel carries. Plain functions so
// they can be checked without a physics world.
#include <span>

#include "engine/math/Vec3.h"

namespace engine {
struct JointSpring;
}

namespace engine::wheel {

// Push of the spring and damper along the suspension, >= 0 (a suspension cannot pull).
// `compression` goes from 0 (fully extended) to 1 (fully compressed); `compressionSpeed` is
// in m/s, positive while compressing. The spring is preloaded with the weight of the sprung
// mass, so under exactly that weight it rests at spring.targetPosition.
float SuspensionForce(const JointSpring& spring, float travel, float sprungMass, float gravity,
                      float compression, float compressionSpeed);

// Splits `mass` over wheels at `offsets` (from the centre of mass, any frame) so that the
// shares add up to the mass and balance about the centre of mass in the plane across `up`,
// staying as even as that allows. Wheels in a line (a two-wheeler) balance along the line
// only. Shares never go negative; `out` has one entry per offset.
void DistributeSprungMass(std::span<const Vec3> offsets, const Vec3& up, float mass,
                          std::span<float> out);

}  // namespace engine::wheel
