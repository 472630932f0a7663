#pragma once
// MeshBuilder: collects vertices and triangles for the procedural builders, then makes a Mesh.
// Faces follow the Mesh winding (clockwise seen from the front, front normal =
// Cross(b - a, c - a)). The *Facing helpers take the intended outward direction and order the
// corners to match, so shape code does not have to track winding by hand.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh;

class MeshBuilder {
public:
    explicit MeshBuilder(int subMeshCount = 1);

    // Triangles go to this sub-mesh from now on.
    void SetSubMesh(int subMesh) { current_ = subMesh; }
    int subMesh() const { return current_; }

    uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv = Vec2());
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order around the quad; front normal = Cross(b - a, c - a).
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Same, but the winding is chosen so the front faces `outward`. Degenerate quads (all
    // corners on a line or a point) are skipped; a quad with two equal corners becomes a
    // triangle.
    void QuadFacing(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward);
    void TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);
    // Adds the quad twice: facing `outward` with the given vertices and facing back with copies
    // whose normals are flipped (thin parts seen from both sides).
    void DoubleSidedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward);

    // A flat convex polygon with its own vertices (flat normal `outward`), fanned from the
    // first corner; uv is the corner's projection on two in-plane axes, times uvScale.
    void FlatPolygon(const std::vector<Vec3>& corners, Vec3 outward, float uvScale = 1.0f);

    // A (cols x rows) grid of quads spanning corner .. corner + edgeU + edgeV, front normal
    // Cross(edgeU, edgeV). uv runs uv0 + (i / cols) * uvU + (j / rows) * uvV.
    void Grid(Vec3 corner, Vec3 edgeU, Vec3 edgeV, int cols, int rows, Vec2 uv0 = Vec2(),
              Vec2 uvU = Vec2(1.0f, 0.0f), Vec2 uvV = Vec2(0.0f, 1.0f));

    // Surface of revolution about the X axis (x along the axle, r the radius). `profile`
    // points are (x, r) with 2D normals (nx, nr); consecutive points are joined (and the last
    // to the first when `closedProfile`). Repeat a point with a new normal for a sharp edge.
    // The front faces the side the profile normals point to.
    struct ProfilePoint {
        Vec2 p;  // (x, r)
        Vec2 n;  // (nx, nr), unit
    };
    void RevolveX(const std::vector<ProfilePoint>& profile, int segments, bool closedProfile,
                  float uvU = 1.0f);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    const Vec3& Position(uint32_t i) const { return positions_[i]; }
    const Vec3& Normal(uint32_t i) const { return normals_[i]; }

    // Moves every vertex (after building a part around its own origin).
    void Translate(Vec3 offset);

    // Makes the mesh. `recalculateNormals` replaces the builder's normals with smooth
    // area-weighted ones computed from the triangles.
    std::shared_ptr<Mesh> Build(std::string name, bool recalculateNormals = false) const;

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<std::vector<uint32_t>> triangles_;
    int current_ = 0;
};

}  // namespace engine
