/*
 * Implements the vector operations that need square roots, trigonometry or several steps: turning,
 * projecting, measuring angles and moving towards a target. No state is kept between calls;
 * SmoothDamp carries its speed in the velocity the caller passes back each step. SlerpUnclamped
 * and RotateTowards both split their inputs into length and unit direction, change the two
 * separately, and turn the direction with TurnPerpendicular, taking an axis from AnyPerpendicular
 * when the cross product is too short to give one.
 */
#include "engine/math/Vec3.h"

namespace engine {

namespace {

// Rotates a unit vector `dir` that is perpendicular to the unit `axis` by `radians`, turning it
// towards Cross(axis, dir).
Vec3 TurnPerpendicular(Vec3 dir, Vec3 axis, float radians) {
    return dir * std::cos(radians) + Vec3::Cross(axis, dir) * std::sin(radians);
}

}  // namespace

Vec3 Vec3::SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float ma = a.Magnitude();
    const float mb = b.Magnitude();
    if (ma <= 1e-5f || mb <= 1e-5f) return LerpUnclamped(a, b, t);
    const Vec3 da = a / ma;
    const Vec3 db = b / mb;
    const float magnitude = ma + (mb - ma) * t;

    Vec3 axis = Cross(da, db);
    const float sinAngle = axis.Magnitude();
    const float cosAngle = Dot(da, db);
    // A tiny sine means the directions are nearly equal or nearly opposite; the sign of the cosine
    // tells which.
    if (sinAngle < 1e-6f) {
        if (cosAngle > 0.0f) {
            const Vec3 dir = LerpUnclamped(da, db, t).Normalized();
            return (dir == Zero() ? da : dir) * magnitude;
        }
        axis = AnyPerpendicular(da);
    } else {
        axis = axis / sinAngle;
    }
    const float angle = std::atan2(sinAngle, cosAngle);
    // For a = (2, 0, 0), b = (0, 4, 0), t = 0.5 the turn is 45 degrees and the length 3, giving
    // about (2.12, 2.12, 0).
    return TurnPerpendicular(da, axis, angle * t) * magnitude;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < 1e-30f) return Zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
    // scales by 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    // atan2(|a x b|, a . b) in double stays accurate near 0 and 180 degrees, where acos of a
    // float dot product loses most of its digits.
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double cx = ay * bz - az * by;
    const double cy = az * bx - ax * bz;
    const double cz = ax * by - ay * bx;
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double dot = ax * bx + ay * by + az * bz;
    if (cross == 0.0 && dot == 0.0) return 0.0f;  // a zero vector (atan2(0, -0) would be pi)
    return float(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    // Only the sign of the dot product matters, so axis need not be unit length; a zero dot
    // product keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test also prevents a division by zero below; a negative delta skips the early
    // return and moves away from target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + delta * (maxDistanceDelta / distance);
}

Vec3 Vec3::RotateTowards(Vec3 current, Vec3 target, float maxDegreesDelta,
                         float maxMagnitudeDelta) {
    const float mc = current.Magnitude();
    const float mt = target.Magnitude();
    if (mc <= 1e-5f || mt <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vec3 dc = current / mc;
    const Vec3 dt = target / mt;
    const float magnitude = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);

    Vec3 axis = Cross(dc, dt);
    const float sinAngle = axis.Magnitude();
    const float angle = std::atan2(sinAngle, Dot(dc, dt));
    const float maxRadians = maxDegreesDelta * Mathf::Deg2Rad;
    if (maxRadians >= angle) return dt * magnitude;
    // Reached only with a negative delta: at 150 degrees apart, -40 would make 190, so the result
    // stops at the opposite direction.
    if (angle - maxRadians >= Mathf::PI) return -dt * magnitude;
    axis = sinAngle > 1e-6f ? axis / sinAngle : AnyPerpendicular(dc);
    return TurnPerpendicular(dc, axis, maxRadians) * magnitude;
}

Vec3 Vec3::AnyPerpendicular(Vec3 v) {
    const Vec3 n = v.Normalized();
    if (n == Zero()) return Right();
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The smallest component of a unit vector is at most about 0.577, so this cross product cannot
    // vanish.
    const Vec3 other = (ax <= ay && ax <= az) ? Right() : (ay <= az ? Up() : Forward());
    return Cross(n, other).Normalized();
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Written as a negated test so that a NaN deltaTime also returns early, with velocity
    // untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    // Limiting the offset limits the pull: maxSpeed 10 with smoothTime 0.5 acts on at most 5
    // units.
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;

    // On or past the target along the approach direction (or starting on it): stop exactly
    // on it.
    if (Dot(originalTarget - current, output - originalTarget) >= 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine
