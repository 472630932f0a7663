#pragma once
// Rotation quaternion (x, y, z vector part, w scalar part), Hamilton product.
//
// Frame and sign conventions (left-handed, +X right, +Y up, +Z forward):
//  - a positive angle about +Y turns +Z towards +X (yaw right),
//  - a positive angle about +X turns +Z towards -Y (pitch down),
//  - a positive angle about +Z turns +X towards +Y (roll left).
// These are the usual right-handed rotation formulas applied to left-handed axes, so the
// quaternion algebra itself is the textbook one.
//
// Euler angles (degrees) apply Z first, then X, then Y: Euler(x, y, z) == qY * qX * qZ.
// `a * b` rotates by b first, then by a. `q * v` rotates v by q (q is assumed unit length).
#include "engine/math/Vec3.h"

namespace engine {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Identity.
    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotation of `degrees` about `axis` (any length; a zero axis gives identity).
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float x, float y, float z);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation whose forward (+Z) points along `forward` and whose up is as close to `up` as
    // possible; the result is always a valid unit quaternion. A zero forward gives identity;
    // when forward is parallel to up (or up is zero) the roll is taken from the smallest
    // rotation from +Z to forward, so looking straight down reads as a plain pitch.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Rotation mapping +X, +Y, +Z onto the given orthonormal (left-handed) basis.
    static Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward);
    // Smallest rotation turning `from` towards `to` (any lengths). Opposite vectors turn 180
    // degrees about some perpendicular axis; a zero vector gives identity.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    // Spherical interpolation at constant angular speed, always the short way round.
    static Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    // Normalised linear interpolation (short way round): cheaper than Slerp, not constant speed.
    static Quat Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    // Turns `from` towards `to` by at most maxDegrees (never past `to`).
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // Conjugate divided by the squared length (identity for a zero quaternion).
    static Quat Inverse(Quat q);
    static Quat Normalize(Quat q);
    static constexpr float Dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, [0, 180], of the rotation taking a to b. q and -q count as the same.
    static float Angle(Quat a, Quat b);

    // Unit quaternion, or identity when the length is (nearly) zero.
    Quat Normalized() const { return Normalize(*this); }
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this
    // rotation. At +-90 degrees of pitch the roll (z) is reported as 0.
    Vec3 EulerAngles() const;
    // Angle in [0, 360] and unit axis; identity gives 0 degrees about +X.
    void ToAngleAxis(float& degrees, Vec3& axis) const;
};

constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vec3 operator*(Quat q, Vec3 v) {
    // v + 2w (u x v) + 2 u x (u x v), u = vector part.
    const Vec3 u(q.x, q.y, q.z);
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
}

// Approximate: true when the dot product exceeds 1 - 1e-6 (so q and -q, which are the same
// rotation, still compare unequal; use Quat::Angle for rotation comparisons).
constexpr bool operator==(Quat a, Quat b) {
    return Quat::Dot(a, b) > 1.0f - 1e-6f;
}
constexpr bool operator!=(Quat a, Quat b) {
    return !(a == b);
}

}  // namespace engine
