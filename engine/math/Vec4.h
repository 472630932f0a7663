#pragma once
// 4D vector: homogeneous coordinates (w = 1 for points, 0 for directions) and shader data.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vec4(Vec3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // 0 -> x, 1 -> y, 2 -> z, 3 -> w; any other index reads/writes w.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr Vec3 XYZ() const { return {x, y, z}; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in the same direction, or zero when the magnitude is <= 1e-5.
    Vec4 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec4(x / m, y / m, z / m, w / m) : Vec4();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vec4& operator+=(Vec4 o) {
        x += o.x, y += o.y, z += o.z, w += o.w;
        return *this;
    }
    constexpr Vec4& operator-=(Vec4 o) {
        x -= o.x, y -= o.y, z -= o.z, w -= o.w;
        return *this;
    }
    constexpr Vec4& operator*=(float s) {
        x *= s, y *= s, z *= s, w *= s;
        return *this;
    }
    constexpr Vec4& operator*=(Vec4 o) {
        x *= o.x, y *= o.y, z *= o.z, w *= o.w;
        return *this;
    }
    constexpr Vec4& operator/=(float s) {
        x /= s, y /= s, z /= s, w /= s;
        return *this;
    }

    static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr float Dot(Vec4 a, Vec4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(Vec4 a, Vec4 b) {
        return Vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vec4 Scale(Vec4 a, Vec4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vec4 Min(Vec4 a, Vec4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vec4 Max(Vec4 a, Vec4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 operator-(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 operator-(Vec4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vec4 operator*(Vec4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vec4 operator*(float s, Vec4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vec4 operator*(Vec4 a, Vec4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
constexpr Vec4 operator/(Vec4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vec4 a, Vec4 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vec4 a, Vec4 b) {
    return !(a == b);
}

}  // namespace engine

// Colour lives next door; pulled in here so code that treats Vec4.h as "the Vec4 and Color
// header" keeps compiling. Color.h includes this file first, so the order is safe either way.
#include "engine/math/Color.h"  // IWYU pragma: export
