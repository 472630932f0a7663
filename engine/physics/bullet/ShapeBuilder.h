#pragma once
// What a Collider subclass uses to describe its shape (see Collider::BuildShape). Dimensions
// are in the collider's local space; the physics layer applies the transform's scale.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine::phys {

class ShapeBuilder {
public:
    virtual ~ShapeBuilder() = default;
    virtual void Box(const Vec3& halfExtents) = 0;
    virtual void Sphere(float radius) = 0;
    // height: full length including the caps; direction 0 = X, 1 = Y, 2 = Z.
    virtual void Capsule(float radius, float height, int direction) = 0;
    virtual void ConvexHull(const std::vector<Vec3>& points) = 0;
    virtual void TriangleMesh(const std::vector<Vec3>& vertices,
                              const std::vector<uint32_t>& triangles) = 0;
    // heights[z * resolution + x] already in metres; spans size.x by size.z from the origin.
    virtual void Heightfield(int resolution, const Vec3& size,
                             const std::vector<float>& heights) = 0;
    // True when the collider is on a dynamic (non-kinematic) body.
    virtual bool onDynamicBody() const = 0;
};

}  // namespace engine::phys
