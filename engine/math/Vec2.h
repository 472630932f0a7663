#pragma once
// 2D vector: screen positions, UI layout, and ground-plane (XZ) work. Angles are degrees;
// positive angles turn +X towards +Y (counter-clockwise with +Y up).
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    // 0 -> x, 1 -> y; any other index reads/writes y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction, or zero when the magnitude is <= 1e-5.
    Vec2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec2(x / m, y / m) : Vec2();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    constexpr Vec2& operator*=(Vec2 o) {
        x *= o.x, y *= o.y;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s, y /= s;
        return *this;
    }
    constexpr Vec2& operator/=(Vec2 o) {
        x /= o.x, y /= o.y;
        return *this;
    }

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: > 0 when b is counter-clockwise from a.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
    static float Angle(Vec2 from, Vec2 to);
    // Signed angle in degrees, (-180, 180]; positive when `to` is counter-clockwise of `from`.
    static float SignedAngle(Vec2 from, Vec2 to);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    // v turned 90 degrees counter-clockwise.
    static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    // Mirror of direction about the line with the given unit normal.
    static constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 Min(Vec2 a, Vec2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Vector version of Mathf::SmoothDamp (same spring, same no-overshoot guarantee).
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime,
                           float maxSpeed, float deltaTime);
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vec2 operator/(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vec2 a, Vec2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vec2 a, Vec2 b) {
    return !(a == b);
}

}  // namespace engine
