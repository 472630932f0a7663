#pragma once
// Axis-aligned box stored as centre and half-size (extents). Min/Max and all tests include
// the faces.
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    // Note: the second argument is the full size, not the extents.
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vec3 min, Vec3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box to include the point / box.
    constexpr void Encapsulate(Vec3 point) {
        SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    // Adds `amount` to the size on every axis (half on each side).
    constexpr void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(Vec3 amount) { extents += amount * 0.5f; }

    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vec3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // True if the ray hits the box; distance is where it enters along the ray (0 when the ray
    // starts inside). distance is set to 0 on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vec3 ClosestPoint(Vec3 p) const { return Vec3::Min(Vec3::Max(p, Min()), Max()); }
    // Squared distance from p to the box, 0 inside.
    constexpr float SqrDistance(Vec3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
};

}  // namespace engine
