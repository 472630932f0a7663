#pragma once
// 3D vector in the engine's left-handed frame: +X right, +Y up, +Z forward. Cross follows the
// left-hand rule in that frame: Cross(Right(), Up()) == Forward(). Angles are degrees.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    // From a 2D vector, z = 0 (explicit so Vec2 <-> Vec3 never converts by accident).
    constexpr explicit Vec3(Vec2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

    // 0 -> x, 1 -> y, 2 -> z; any other index reads/writes z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction, or zero when the magnitude is <= 1e-5.
    Vec3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec3(x / m, y / m, z / m) : Vec3();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vec2 XY() const { return {x, y}; }
    // Ground-plane projection: (x, z).
    constexpr Vec2 XZ() const { return {x, z}; }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vec3& operator*=(Vec3 o) {
        x *= o.x, y *= o.y, z *= o.z;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
    constexpr Vec3& operator/=(Vec3 o) {
        x /= o.x, y /= o.y, z /= o.z;
        return *this;
    }

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Spherical interpolation: the direction turns at constant angular speed from a to b while
    // the length goes linearly from |a| to |b|. Opposite vectors turn about some perpendicular
    // axis. Falls back to Lerp when either vector is (nearly) zero.
    static Vec3 Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);

    // Component of v along onNormal (any length); zero if onNormal is zero.
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    // v minus its component along planeNormal (any length).
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    // Mirror of direction off a surface with the given unit normal.
    static constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
    static float Angle(Vec3 from, Vec3 to);
    // Angle in degrees, negative when turning from `from` to `to` is a negative rotation about
    // axis (so SignedAngle(Forward(), Right(), Up()) == 90).
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
    // Turns current towards target by at most maxDegreesDelta and changes its length towards
    // |target| by at most maxMagnitudeDelta. A negative maxDegreesDelta turns away, stopping
    // at the opposite direction.
    static Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegreesDelta,
                              float maxMagnitudeDelta);
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Some unit vector perpendicular to v (Right() for a zero v). Stable: picks the world axis
    // least aligned with v to cross with.
    static Vec3 AnyPerpendicular(Vec3 v);
    // Vector version of Mathf::SmoothDamp (same spring, same no-overshoot guarantee).
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                           float maxSpeed, float deltaTime);
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vec3 operator/(Vec3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr Vec3 operator/(Vec3 a, Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vec3 a, Vec3 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vec3 a, Vec3 b) {
    return !(a == b);
}

}  // namespace engine
