#include "engine/math/Vec2.h"

namespace engine {

namespace {

// atan2 of cross and dot in double: accurate for tiny and nearly opposite angles alike.
double SignedAngleRadians(Vec2 from, Vec2 to) {
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y;
    if (cross == 0.0 && dot == 0.0) return 0.0;  // a zero vector (atan2(0, -0) would be pi)
    return std::atan2(cross, dot);
}

}  // namespace

float Vec2::Angle(Vec2 from, Vec2 to) {
    return float(std::fabs(SignedAngleRadians(from, to)) * (180.0 / 3.14159265358979323846));
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    return float(SignedAngleRadians(from, to) * (180.0 / 3.14159265358979323846));
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + delta * (maxDistanceDelta / distance);
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec2 originalTarget = target;
    const Vec2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec2 output = target + (change + temp) * decay;

    // On or past the target along the approach direction (or starting on it): stop exactly
    // on it.
    if (Dot(originalTarget - current, output - originalTarget) >= 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine
