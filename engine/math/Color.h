#pragma once
// Linear RGBA colour with float channels (usually in [0, 1]; HDR values above 1 are allowed).
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vec4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Default is all zero (transparent black), like Clear().
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // 0 -> r, 1 -> g, 2 -> b, 3 -> a; any other index reads/writes a.
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
    static constexpr Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // Parses "#RRGGBB", "#RRGGBBAA", "RRGGBB" or "RRGGBBAA" (hex digits in either case; alpha
    // defaults to opaque). Returns false and leaves `out` untouched for anything else.
    static bool FromHex(std::string_view hex, Color& out);
    // "#RRGGBBAA" (or "#RRGGBB"), upper case; channels are clamped to [0, 1] and rounded.
    std::string ToHex(bool includeAlpha = true) const;

    // Hue, saturation and value all in [0, 1] (hue wraps, so 1 is red again). Alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
    // Inverse of HSVToRGB, ignoring alpha; grey gives hue 0 and saturation 0.
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    // RGB through the sRGB curves (alpha unchanged): Linear() decodes an sRGB-authored colour,
    // Gamma() encodes a linear one.
    Color Linear() const;
    Color Gamma() const;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, like Vec4.
constexpr bool operator==(Color x, Color y) {
    return x.ToVec4() == y.ToVec4();
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

inline Color HSVToRGB(float h, float s, float v) {
    return Color::HSVToRGB(h, s, v);
}
inline void RGBToHSV(Color c, float& h, float& s, float& v) {
    Color::RGBToHSV(c, h, s, v);
}

}  // namespace engine
