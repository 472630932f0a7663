#pragma once
// Builds a collider's Bullet shape and its mass properties from what BuildShape describes.
#include "engine/physics/bullet/ShapeBuilder.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {

class BulletShapeBuilder final : public ShapeBuilder {
public:
    BulletShapeBuilder(ShapeData& out, const Vec3& scale, bool dynamicBody)
        : out_(out), scale_(scale), dynamic_(dynamicBody) {}
    void Box(const Vec3& halfExtents) override;
    void Sphere(float radius) override;
    void Capsule(float radius, float height, int direction) override;
    void ConvexHull(const std::vector<Vec3>& points) override;
    void TriangleMesh(const std::vector<Vec3>& vertices,
                      const std::vector<uint32_t>& triangles) override;
    void Heightfield(int resolution, const Vec3& size, const std::vector<float>& heights) override;
    bool onDynamicBody() const override { return dynamic_; }

private:
    ShapeData& out_;
    Vec3 scale_;
    bool dynamic_;
};

// Convex hull margin: Bullet grows hulls by their margin, so keep it small.
constexpr float kHullMargin = 0.005f;

}  // namespace engine::phys
