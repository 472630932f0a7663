// The built-in collider shapes: settings, checks and shape descriptions.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine {
namespace {
// NaN and infinity both fail here. A range test such as x < 0.0f can't catch NaN, because each
// ordered comparison with NaN is false, so the setters below need this check as well.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Falls back to the component's own name while it has no game object, so a setter can log before
// the collider is attached. The result is a reference into the object or component, not a copy.
const std::string& NameOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->name : c.name;
}
}  // namespace

// --- BoxCollider ---
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    // Registered with the setter rather than the raw member, so a value written through the
    // property gets the same check as one set from code.
    t.Property("size", &BoxCollider::GetSizeValue, &BoxCollider::SetSize);
}
ENGINE_REGISTER(BoxCollider)

void BoxCollider::SetSize(Vec3 size) {
    // Zero is allowed on each axis; one bad component refuses the whole vector and the old size
    // stays.
    if (!Finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("BoxCollider on '{}': size must be finite and >= 0 (got {}, {}, {})",
                   NameOf(*this), size.x, size.y, size.z);
        return;
    }
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider::BuildShape(phys::ShapeBuilder& b) const {
    // The builder takes half extents: a size of (2, 4, 6) becomes (1, 2, 3).
    b.Box(size_ * 0.5f);
}

// --- SphereCollider ---
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}
ENGINE_REGISTER(SphereCollider)

void SphereCollider::SetRadius(float radius) {
    // Written as !(radius >= 0) so that NaN is refused too; radius < 0 would let it through.
    // isfinite then catches positive infinity.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("SphereCollider on '{}': radius must be >= 0 (got {})", NameOf(*this), radius);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

void SphereCollider::BuildShape(phys::ShapeBuilder& b) const {
    b.Sphere(radius_);
}

// --- CapsuleCollider ---
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}
ENGINE_REGISTER(CapsuleCollider)

void CapsuleCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("CapsuleCollider on '{}': radius must be >= 0 (got {})", NameOf(*this), radius);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Same NaN-proof form as the radius check. Height isn't compared with the radius, so the two
    // can be set in either order.
    if (!(height >= 0.0f) || !std::isfinite(height)) {
        Log::Error("CapsuleCollider on '{}': height must be >= 0 (got {})", NameOf(*this), height);
        return;
    }
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis index is 0 for X, 1 for Y and 2 for Z; a refused value leaves the previous
    // direction in place.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{}': direction must be 0, 1 or 2 (got {})", NameOf(*this),
                   axis);
        return;
    }
    direction_ = axis;
    MarkShapeChanged();
}

void CapsuleCollider::BuildShape(phys::ShapeBuilder& b) const {
    b.Capsule(radius_, height_, direction_);
}

// --- MeshCollider ---
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
        .Property("vertices", &MeshCollider::GetVertices, &MeshCollider::SetVerticesField)
        .Property("triangles", &MeshCollider::GetTriangles, &MeshCollider::SetTrianglesField);
}
ENGINE_REGISTER(MeshCollider)

bool MeshCollider::SetMesh(const std::vector<Vec3>& vertices,
                           const std::vector<uint32_t>& triangles) {
    // All the checks come before the first assignment, so a refused call changes neither array and
    // leaves the shape unmarked.
    if (vertices.empty()) {
        Log::Error("MeshCollider on '{}': a mesh needs vertices; kept the previous mesh",
                   NameOf(*this));
        return false;
    }
    for (const Vec3& v : vertices)
        if (!Finite(v)) {
            Log::Error("MeshCollider on '{}': non-finite vertex; kept the previous mesh",
                       NameOf(*this));
            return false;
        }
    // An empty list passes, since 0 % 3 is 0; that is how a convex mesh comes without triangles.
    if (triangles.size() % 3 != 0) {
        Log::Error(
            "MeshCollider on '{}': {} triangle indices is not a multiple of 3; kept the "
            "previous mesh",
            NameOf(*this), triangles.size());
        return false;
    }
    // With 4 vertices the valid indices are 0 to 3, so an index of 4 is refused.
    for (uint32_t i : triangles)
        if (i >= vertices.size()) {
            Log::Error(
                "MeshCollider on '{}': triangle index {} out of range ({} vertices); kept "
                "the previous mesh",
                NameOf(*this), i, vertices.size());
            return false;
        }
    // Only a warning: the mesh is still stored and the call returns true, and a later
    // SetConvex(true) makes it usable as a hull.
    if (!convex_ && triangles.empty())
        Log::Warning(
            "MeshCollider on '{}': a non-convex mesh without triangles collides with "
            "nothing",
            NameOf(*this));
    vertices_ = vertices;
    triangles_ = triangles;
    MarkShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex) {
    // Setting the same value again returns early, so it doesn't mark the shape as changed.
    if (convex == convex_) return;
    convex_ = convex;
    MarkShapeChanged();
}

// Vertices and triangles arrive through separate properties, so one may be set while the other is
// still old or empty. Indices therefore can't be checked here; BuildShape does it once both are in
// place.
void MeshCollider::SetVerticesField(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    MarkShapeChanged();
}

void MeshCollider::SetTrianglesField(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    MarkShapeChanged();
}

void MeshCollider::BuildShape(phys::ShapeBuilder& b) const {
    // Without vertices nothing is added to the builder and nothing is logged, as this is the
    // normal state of a collider that has not been given a mesh.
    if (vertices_.empty()) return;
    // Scene data is checked here too (fields bypass SetMesh).
    for (uint32_t i : triangles_)
        if (i >= vertices_.size()) {
            Log::Error("MeshCollider on '{}': triangle index {} out of range; no collision shape",
                       NameOf(*this), i);
            return;
        }
    // Tested before the body type, so a collider that is already convex gets its hull without the
    // warning below. The hull uses the vertices alone.
    if (convex_) {
        b.ConvexHull(vertices_);
        return;
    }
    // The fallback is decided per build and convex_ stays false, so a later build on a non-dynamic
    // body uses the exact triangles again.
    if (b.onDynamicBody()) {
        Log::Warning(
            "MeshCollider on '{}': non-convex meshes need a static or kinematic body; "
            "using the convex hull",
            NameOf(*this));
        b.ConvexHull(vertices_);
        return;
    }
    // Drops an incomplete last triangle, which the triangles property can leave: of 7 indices, 7 %
    // 3 = 1 is cut and 6 are passed on.
    b.TriangleMesh(vertices_, std::vector<uint32_t>(triangles_.begin(),
                                                    triangles_.end() - triangles_.size() % 3));
}

// --- TerrainCollider ---
void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    t.Property("resolution", &TerrainCollider::GetResolution, &TerrainCollider::SetResolutionField)
        .Property("size", &TerrainCollider::GetSize, &TerrainCollider::SetSizeField)
        .Property("heights", &TerrainCollider::GetHeights, &TerrainCollider::SetHeightsField);
}
ENGINE_REGISTER(TerrainCollider)

bool TerrainCollider::SetHeights(int resolution, const Vec3& size,
                                 const std::vector<float>& heights) {
    if (resolution < 2) {
        Log::Error(
            "TerrainCollider on '{}': resolution must be >= 2 (got {}); kept the previous "
            "data",
            NameOf(*this), resolution);
        return false;
    }
    // Both factors are widened before multiplying, because a resolution of 50000 gives 2.5
    // billion, more than a 32-bit int holds. A resolution of 3 needs exactly 9 heights.
    if (heights.size() != static_cast<size_t>(resolution) * static_cast<size_t>(resolution)) {
        Log::Error("TerrainCollider on '{}': {} heights for a {}x{} grid; kept the previous data",
                   NameOf(*this), heights.size(), resolution, resolution);
        return false;
    }
    // Only y may be zero, which gives flat terrain; x and z need a real extent.
    if (!Finite(size) || size.x <= 0.0f || size.z <= 0.0f || size.y < 0.0f) {
        Log::Error(
            "TerrainCollider on '{}': size must be positive (got {}, {}, {}); kept the "
            "previous data",
            NameOf(*this), size.x, size.y, size.z);
        return false;
    }
    for (float h : heights)
        if (!std::isfinite(h)) {
            Log::Error("TerrainCollider on '{}': non-finite height; kept the previous data",
                       NameOf(*this));
            return false;
        }
    // Reached only after every check has passed, so resolution, size and heights change together
    // and keep matching each other.
    resolution_ = resolution;
    size_ = size;
    heights_ = heights;
    MarkShapeChanged();
    return true;
}

// Checks the new heights against the resolution and size already stored, so those two must be set
// first. On a mismatch SetHeights logs and the old heights stay.
void TerrainCollider::SetHeightsField(std::vector<float> h) {
    SetHeights(resolution_, size_, h);
}

void TerrainCollider::BuildShape(phys::ShapeBuilder& b) const {
    std::vector<float> metres(heights_.size());
    // Stored heights are fractions of size_.y: 0.5 with a y size of 20 becomes 10 metres. heights_
    // itself stays unscaled, so a rebuild after a size change doesn't scale twice.
    for (size_t i = 0; i < heights_.size(); ++i) metres[i] = heights_[i] * size_.y;
    b.Heightfield(resolution_, size_, metres);
}

}  // namespace engine
