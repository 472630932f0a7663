#pragma once
// 2D rectangle: position (x, y) of its minimum corner plus width and height. Used for screen
// and UI space, so no direction of +y is assumed.
#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 position, Vec2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Position() const { return {x, y}; }

    // Same rectangle with non-negative width and height.
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()),
                          Mathf::Max(xMin(), xMax()), Mathf::Max(yMin(), yMax()));
    }

    // Half-open: the min edges are inside, the max edges are not, so rects that tile a
    // screen never both claim a point. allowInverse accepts negative width/height.
    constexpr bool Contains(Vec2 p, bool allowInverse = false) const {
        const Rect r = allowInverse ? Normalized() : *this;
        return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
    }
    // True when the interiors overlap (sharing only an edge does not count).
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? other.Normalized() : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() &&
               b.yMin() < a.yMax();
    }

    // Point at normalised coordinates (0,0 = min corner, 1,1 = max corner; clamped to [0, 1]).
    static constexpr Vec2 NormalizedToPoint(const Rect& r, Vec2 normalized) {
        return {Mathf::Lerp(r.xMin(), r.xMax(), normalized.x),
                Mathf::Lerp(r.yMin(), r.yMax(), normalized.y)};
    }
    // Normalised coordinates of a point, clamped to [0, 1]; 0 on an axis of zero size.
    static constexpr Vec2 PointToNormalized(const Rect& r, Vec2 point) {
        return {Mathf::InverseLerp(r.xMin(), r.xMax(), point.x),
                Mathf::InverseLerp(r.yMin(), r.yMax(), point.y)};
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace engine
