#pragma once
// LocalNormals: recomputes the normals of only the vertices an impact touched (and their
// neighbours through a shared triangle), with the same area-weighted rule as the mesh's own
// full recompute, so a dent costs in proportion to its size, not to the mesh's.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class Mesh;
}

namespace Vexa {

class LocalNormals {
public:
    // Takes the mesh's triangles (all sub-meshes); call again when they change.
    void Build(const engine::Mesh& mesh);
    bool built() const { return !triangles_.empty() || vertexCount_ > 0; }
    int vertexCount() const { return vertexCount_; }

    // Marks vertices that moved since the last Refresh.
    void MarkMoved(const std::vector<uint32_t>& moved);
    bool HasMoved() const { return !dirtyVerts_.empty(); }
    // Writes fresh normals for every vertex whose normal the moved ones change, then forgets
    // them. The mesh must still have the vertex count it was built with.
    void Refresh(engine::Mesh& mesh);
    // Forgets the moved vertices without recomputing (after a full recompute).
    void Clear();

private:
    int vertexCount_ = 0;
    std::vector<uint32_t> triangles_;   // three per triangle
    std::vector<uint32_t> firstTri_;    // vertex -> start in vertexTris_ (vertexCount_ + 1)
    std::vector<uint32_t> vertexTris_;  // triangle indices by vertex
    std::vector<uint32_t> stamp_;       // per vertex: last pass it was queued in
    std::vector<uint32_t> triStamp_;    // per triangle: last pass its face was computed in
    std::vector<engine::Vec3> faces_;   // per triangle, valid when triStamp_ is current
    std::vector<uint32_t> dirtyVerts_;  // moved since the last refresh
    std::vector<uint32_t> touched_;     // scratch: vertices whose normal is rewritten
    uint32_t pass_ = 1;
};

}  // namespace Vexa
