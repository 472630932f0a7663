#pragma once
// Collider from a triangle mesh given as plain arrays (so physics does not depend on the
// render layer's mesh type). Convex colliders use the convex hull of the vertices and work on
// dynamic bodies; non-convex ones are exact triangle meshes for static and kinematic use (on a
// dynamic body they fall back to the hull, with a warning).
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    ENGINE_TYPE(MeshCollider, Collider)
    // Vertices in local space; triangles as index triples. Refused (logged, previous mesh
    // kept) when there are no vertices, a non-finite vertex, an index out of range or a
    // triangle list whose length is not a multiple of 3. A convex collider may pass no
    // triangles. Cheap enough to call after every deformation of a car body.
    bool SetMesh(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    void BuildShape(phys::ShapeBuilder& builder) const override;

private:
    // For scene files.
    std::vector<Vec3> GetVertices() const { return vertices_; }
    void SetVerticesField(std::vector<Vec3> v);
    std::vector<uint32_t> GetTriangles() const { return triangles_; }
    void SetTrianglesField(std::vector<uint32_t> t);

    std::vector<Vec3> vertices_;
    std::vector<uint32_t> triangles_;
    bool convex_ = false;
};

}  // namespace engine
