#pragma once
// Mesh: vertex arrays (positions, normals, uv, colours) and one triangle list per sub-mesh.
//
// Winding: a triangle's front face is the one from which its corners (a, b, c) run clockwise.
// In our left-handed frame that makes Cross(b - a, c - a) point out of the front face, which
// is what RecalculateNormals uses. Every builder emits outward-facing clockwise triangles.
//
// Change tracking: version() increases on every change (GPU buffers and mesh colliders compare
// it with what they last saw); topologyVersion() increases only when the vertex count or the
// triangle lists change, so a consumer can refit in place when only positions moved.
//
// Writing vertices: read through vertices() (no copy). To change them either
//   - SetVertices(array): copies into the mesh's storage (no allocation when the size is
//     unchanged), or
//   - EditVertices(): returns the array itself and counts as a change. Keep its size. If you
//     keep the reference and write again later, call MarkChanged() after writing.
// The same pattern holds for normals, uv and colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh final : public Object {
public:
    Mesh();
    explicit Mesh(std::string meshName);

    // --- Vertex attributes (empty or vertexCount() long) ---
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }

    // A new vertex count resizes the other non-empty attributes to match. Refused (logged)
    // when a triangle refers past the new count; Clear() first to rebuild from scratch.
    void SetVertices(const std::vector<Vec3>& vertices);
    void SetVertices(std::vector<Vec3>&& vertices);
    // Refused (logged) unless empty or vertexCount() long.
    void SetNormals(const std::vector<Vec3>& normals);
    void SetNormals(std::vector<Vec3>&& normals);
    void SetUV(const std::vector<Vec2>& uv);
    void SetUV(std::vector<Vec2>&& uv);
    void SetColors(const std::vector<Color>& colors);
    void SetColors(std::vector<Color>&& colors);

    // In-place access; counts as a change (see the top of the file).
    std::vector<Vec3>& EditVertices();
    std::vector<Vec3>& EditNormals();
    std::vector<Vec2>& EditUV();
    std::vector<Color>& EditColors();
    void MarkChanged() { ++version_; }

    // --- Triangles ---
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Adds empty sub-meshes or drops the last ones (at least one is kept).
    void SetSubMeshCount(int count);
    // Replaces one sub-mesh's triangle list (three indices per triangle). Refused (logged) for
    // a bad sub-mesh index, a count that is not a multiple of 3 or an index past the vertices.
    void SetTriangles(const std::vector<uint32_t>& indices, int subMesh,
                      bool calculateBounds = true);
    void SetTriangles(std::vector<uint32_t>&& indices, int subMesh, bool calculateBounds = true);
    // Makes the mesh a single sub-mesh holding these triangles.
    void SetAllTriangles(std::vector<uint32_t> indices, bool calculateBounds = true);
    // Empty (and logged) for a bad sub-mesh index.
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Every sub-mesh's triangles, in sub-mesh order (a copy).
    std::vector<uint32_t> triangles() const;
    int triangleCount() const;

    // --- Derived data ---
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b);
    void RecalculateBounds();
    // Smooth, area-weighted normals per vertex index: a corner shared by several triangles
    // gets the sum of their face normals (each as long as twice its area), normalised.
    // Vertices split at a crease (same position, different index) stay split. A vertex used
    // by no triangle (or only degenerate ones) gets Up.
    void RecalculateNormals();

    // --- Flags ---
    // False for meshes whose CPU copy the game must not rely on (kept for the damage
    // system's check); the data stays available to the engine either way.
    bool isReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }
    // Hint that the vertices change often (damage): the GPU side keeps a streaming buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    uint64_t version() const { return version_; }
    uint64_t topologyVersion() const { return topologyVersion_; }

    // Removes every vertex and triangle; one empty sub-mesh is left.
    void Clear();
    // An independent copy (same name and data, its own instance id and versions).
    std::shared_ptr<Mesh> Clone() const;

    // True when every attribute is empty or vertexCount() long and every index is in range;
    // otherwise false with the first problem in `problem` (when given).
    bool IsConsistent(std::string* problem = nullptr) const;

private:
    void OnVertexCountChanged();
    bool IndicesFit(const std::vector<uint32_t>& indices, size_t count) const;
    bool CheckTriangles(const std::vector<uint32_t>& indices, int subMesh) const;
    template <class T>
    bool CheckAttributeSize(const std::vector<T>& values, const char* what) const;
    void TopologyChanged() {
        ++version_;
        ++topologyVersion_;
    }

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    bool readable_ = true;
    bool dynamic_ = false;
    uint64_t version_ = 1;
    uint64_t topologyVersion_ = 1;
};

}  // namespace engine
