/*
 * Maps tilt, finger movement and wheel angle to steering numbers.
 */
#include "game/controls/TouchSteering.h"

#include <algorithm>
#include <cmath>

namespace Vexa::UI::TouchSteering {

float TiltTarget(float accelX, float deadZone, float maxAngle, bool slideApplies,
                 float slideAngle) {
    const float a = accelX * 90.0f;
    float b = 0.0f;
    if ((a > deadZone || a < -deadZone) && maxAngle != 0.0f) {
        // Subtracting the dead zone makes steering grow from 0 at its edge: tilt 20, deadZone 5
        // and maxAngle 30 give 15 / 30 * 90 = 45, which the last line turns into 0.5.
        const float past = a > 0.0f ? a - deadZone : a + deadZone;
        b = std::clamp(past / maxAngle, -1.0f, 1.0f) * 90.0f;
    }
    if (slideApplies) b += slideAngle;
    return std::clamp(b / 90.0f, -1.0f, 1.0f);
}

bool SlideApplies(bool hasCar, float speed, float velocityAngle) {
    return hasCar && speed > 1.0f && std::fabs(velocityAngle) < 90.0f;
}

float SignedAngle(engine::Vec2 prev, engine::Vec2 v) {
    const double lengths = std::sqrt(static_cast<double>(prev.SqrMagnitude()) * v.SqrMagnitude());
    if (lengths < 1e-15) return 0.0f;
    const double dot = static_cast<double>(prev.x) * v.x + static_cast<double>(prev.y) * v.y;
    // Rounding can push the ratio just past 1, where acos returns NaN, hence the clamp.
    const double unsignedDeg = std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * 180.0 / M_PI;
    const double cross = static_cast<double>(prev.x) * v.y - static_cast<double>(prev.y) * v.x;
    return static_cast<float>(cross < 0.0 ? -unsignedDeg : unsignedDeg);
}

// The minus makes clockwise (negative) angles steer positive: -90 of 180 gives 0.5. maxAngle must
// not be 0; SteerWheelUI::Update returns early in that case.
float WheelSteer(float angle, float maxAngle, float slide) {
    return std::clamp(-angle / maxAngle + slide, -1.0f, 1.0f);
}

}  // namespace Vexa::UI::TouchSteering
