/*
 * Turns angles and speeds into steering, pedal and mask values using nothing but the arguments. A
 * zero or negative divisor is answered before the division, so bad tuning gives a neutral result.
 */
#include "game/ai/AIDrivingRules.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Vexa::AIDrivingRules {

using engine::Mathf;

float AngleToLocalPoint(engine::Vec3 localPoint) {
    const engine::Vec3 flat(localPoint.x, 0.0f, localPoint.z);
    if (flat.SqrMagnitude() <= 0.0f) return 0.0f;
    return static_cast<float>(std::atan2(flat.x, flat.z) * Mathf::Rad2Deg);
}

float Steering(float angle, float maxSteerAngle, float gain) {
    if (maxSteerAngle <= 0.0f) return 0.0f;
    return Mathf::Clamp(angle / maxSteerAngle * gain, -1.0f, 1.0f);
}

float CornerSpeedFactor(float angle, float lookAngle) {
    if (lookAngle <= 0.0f) return 1.0f;
    // With lookAngle 30, an angle of 15 gives 0.5 and 45 gives |1 - 1.5| = 0.5; past 60 the cap
    // holds it at 1.
    return std::fmin(std::fabs(1.0f - std::fabs(angle) / lookAngle), 1.0f);
}

float SpeedRatio(float targetSpeed, float currentSpeed) {
    if (std::fabs(currentSpeed) < 1e-4f) return targetSpeed > 0.0f ? 1.0f : -1.0f;
    return targetSpeed / currentSpeed - 1.0f;
}

float SpeedControl(float targetSpeed, float currentSpeed) {
    return Mathf::Clamp(SpeedRatio(targetSpeed, currentSpeed), -1.0f, 1.0f);
}

int DetectionMask(int layer) {
    // The second modulo step folds negatives: -1 becomes 31. The shift is unsigned because bit 31
    // doesn't fit a signed int.
    return static_cast<int>(1u << static_cast<unsigned>(((layer % 32) + 32) % 32));
}

float MoveOffset(float current, float wanted, float step) {
    return Mathf::MoveTowards(current, wanted, step);
}

}  // namespace Vexa::AIDrivingRules
