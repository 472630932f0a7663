/*
 * Keeps a vertex-to-triangle table for a mesh and uses it to redo normals around moved vertices.
 * Build must run first, MarkMoved gathers indices over any number of dents, and Refresh consumes
 * them in one go.
 */
#include "game/damage/LocalNormals.h"

#include <cmath>

#include "engine/render/data/Mesh.h"

namespace Vexa {

using engine::Vec3;

void LocalNormals::Build(const engine::Mesh& mesh) {
    vertexCount_ = mesh.vertexCount();
    const size_t n = static_cast<size_t>(vertexCount_);
    triangles_.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // Triangles with an index outside the vertex range are dropped, so the tables below can be
        // indexed unchecked.
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            if (tris[t] < n && tris[t + 1] < n && tris[t + 2] < n)
                triangles_.insert(triangles_.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    const size_t triCount = triangles_.size() / 3;
    // Counts go one slot late, then a running sum makes them starts: two triangles on vertex 0 and
    // one on vertex 1 give {0, 2, 1}, then {0, 2, 3}.
    firstTri_.assign(n + 1, 0);
    for (uint32_t v : triangles_) ++firstTri_[v + 1];
    for (size_t i = 0; i < n; ++i) firstTri_[i + 1] += firstTri_[i];
    vertexTris_.assign(triangles_.size(), 0);
    // A moving write position per vertex; triangles are filed in ascending order, which fixes the
    // order in which Refresh adds faces.
    std::vector<uint32_t> fill(firstTri_.begin(), firstTri_.end() - 1);
    for (size_t t = 0; t < triCount; ++t)
        for (int k = 0; k < 3; ++k)
            vertexTris_[fill[triangles_[t * 3 + k]]++] = static_cast<uint32_t>(t);
    stamp_.assign(n, 0);
    triStamp_.assign(triCount, 0);
    faces_.assign(triCount, Vec3());
    dirtyVerts_.clear();
    pass_ = 1;
}

void LocalNormals::MarkMoved(const std::vector<uint32_t>& moved) {
    dirtyVerts_.insert(dirtyVerts_.end(), moved.begin(), moved.end());
}

void LocalNormals::Clear() {
    dirtyVerts_.clear();
}

void LocalNormals::Refresh(engine::Mesh& mesh) {
    if (dirtyVerts_.empty()) return;
    if (mesh.vertexCount() != vertexCount_) Build(mesh);
    const auto& verts = mesh.vertices();
    // Without a full set of existing normals there is nothing to patch, so all are computed.
    if (static_cast<int>(mesh.normals().size()) != vertexCount_) {
        mesh.RecalculateNormals();
        dirtyVerts_.clear();
        return;
    }
    // A new pass number outdates all stamps at once, without clearing the arrays.
    ++pass_;
    // Every corner of a triangle that holds a moved vertex gets a new normal.
    touched_.clear();
    for (uint32_t v : dirtyVerts_) {
        if (v >= static_cast<uint32_t>(vertexCount_)) continue;
        for (uint32_t i = firstTri_[v]; i < firstTri_[v + 1]; ++i) {
            const uint32_t t = vertexTris_[i];
            for (int k = 0; k < 3; ++k) {
                const uint32_t c = triangles_[t * 3 + k];
                if (stamp_[c] != pass_) {
                    stamp_[c] = pass_;
                    touched_.push_back(c);
                }
            }
        }
    }
    std::vector<Vec3>& normals = mesh.EditNormals();
    for (uint32_t v : touched_) {
        Vec3 sum;
        for (uint32_t i = firstTri_[v]; i < firstTri_[v + 1]; ++i) {
            const uint32_t t = vertexTris_[i];
            if (triStamp_[t] != pass_) {
                triStamp_[t] = pass_;
                const Vec3& a = verts[triangles_[t * 3]];
                // The cross product is left unnormalised: its length is twice the triangle's area,
                // which gives the weighting.
                faces_[t] =
                    Vec3::Cross(verts[triangles_[t * 3 + 1]] - a, verts[triangles_[t * 3 + 2]] - a);
            }
            sum += faces_[t];
        }
        // The same sums in the same order as the full recompute, normalised the same way.
        const double len =
            std::sqrt(static_cast<double>(sum.x) * sum.x + static_cast<double>(sum.y) * sum.y +
                      static_cast<double>(sum.z) * sum.z);
        // Degenerate or non-finite sums fall back to up instead of dividing by about zero.
        normals[v] = len > 1e-30 && std::isfinite(len) ? sum / static_cast<float>(len) : Vec3::Up();
    }
    dirtyVerts_.clear();
}

}  // namespace Vexa
