#pragma once
// The arithmetic of the touch steering: tilt to a steering target, the wheel's signed turn
// between two finger vectors, and the released wheel's way back. Pure functions, so the
// components stay thin and the numbers can be checked without a scene.
#include "engine/math/Vec2.h"

namespace Vexa::UI::TouchSteering {

// Steering target in [-1, 1] from the device's x acceleration (g; x * 90 is the tilt in
// degrees). `slideAngle` (degrees) is added when `slideApplies` (steering into a slide).
float TiltTarget(float accelX, float deadZone, float maxAngle, bool slideApplies, float slideAngle);

// The slide term counts when a car is bound, moving faster than 1 m/s and not sliding
// backwards.
bool SlideApplies(bool hasCar, float speed, float velocityAngle);

// Signed angle in degrees from `prev` to `v`: positive counter-clockwise, 0 for vectors too
// short to give a direction.
float SignedAngle(engine::Vec2 prev, engine::Vec2 v);

// The steering value of a wheel turned by `angle` degrees out of `maxAngle`, plus the slide
// term `slide`, clamped to [-1, 1].
float WheelSteer(float angle, float maxAngle, float slide);

}  // namespace Vexa::UI::TouchSteering
