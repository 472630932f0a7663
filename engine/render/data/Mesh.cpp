/*
 * Keeps a mesh's vertex arrays and per-sub-mesh index lists in step with each other. The attribute
 * and triangle setters check their input first and leave the mesh untouched when they refuse it.
 * Setters that change the vertex count or a triangle list go through TopologyChanged(), which
 * raises both counters; other edits raise version_ alone. Positions go in first, because normals,
 * uv, colours and triangles are all checked against the vertex count. Bounds and normals are
 * worked out only on request, except that the triangle setters refresh the bounds by default.
 */
#include "engine/render/data/Mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Starts with one empty sub-mesh. SetSubMeshCount(), SetAllTriangles() and Clear() also leave at
// least one, so sub-mesh 0 can be used without a check.
Mesh::Mesh() : subMeshes_(1) {}

Mesh::Mesh(std::string meshName) : subMeshes_(1) {
    name = std::move(meshName);
}

// --- Vertex attributes ---

bool Mesh::IndicesFit(const std::vector<uint32_t>& indices, size_t count) const {
    // With a count of 4, index 3 passes and 4 fails. An empty list fits any count, even 0.
    return std::all_of(indices.begin(), indices.end(),
                       [count](uint32_t i) { return static_cast<size_t>(i) < count; });
}

// With an unchanged size the values go into the existing storage, so pointers to elements stay
// valid. Any other size is handed, as a copy, to the moving overload, which does the checking and
// resizing.
void Mesh::SetVertices(const std::vector<Vec3>& vertices) {
    if (vertices.size() != vertices_.size()) {
        SetVertices(std::vector<Vec3>(vertices));
        return;
    }
    std::copy(vertices.begin(), vertices.end(), vertices_.begin());
    ++version_;
}

void Mesh::SetVertices(std::vector<Vec3>&& vertices) {
    if (vertices.size() != vertices_.size()) {
        // Every sub-mesh is checked before anything is stored, so a refusal changes nothing. If
        // the highest index in use is 7, at least 8 vertices are needed.
        for (const auto& tris : subMeshes_) {
            if (!IndicesFit(tris, vertices.size())) {
                Log::Error("Mesh '{}': {} vertices are fewer than the triangles use; vertices kept",
                           name, vertices.size());
                return;
            }
        }
        vertices_ = std::move(vertices);
        OnVertexCountChanged();
        return;
    }
    // The same count keeps every index in range, so there is nothing to check and topologyVersion_
    // stays as it is.
    vertices_ = std::move(vertices);
    ++version_;
}

// Call after vertices_ has its new size. An empty attribute means "not present" and stays empty;
// going from 4 to 6 vertices gives the others two default entries. Bounds are not touched.
void Mesh::OnVertexCountChanged() {
    const size_t n = vertices_.size();
    if (!normals_.empty()) normals_.resize(n, Vec3::Up());
    if (!uv_.empty()) uv_.resize(n, Vec2());
    if (!colors_.empty()) colors_.resize(n, Color(1.0f, 1.0f, 1.0f, 1.0f));
    TopologyChanged();
}

// An empty array is accepted whatever the vertex count, which is how a caller removes an
// attribute.
template <class T>
bool Mesh::CheckAttributeSize(const std::vector<T>& values, const char* what) const {
    if (values.empty() || values.size() == vertices_.size()) return true;
    Log::Error("Mesh '{}': {} {} for {} vertices; ignored", name, values.size(), what,
               vertices_.size());
    return false;
}

void Mesh::SetNormals(const std::vector<Vec3>& normals) {
    if (!CheckAttributeSize(normals, "normals")) return;
    normals_ = normals;
    ++version_;
}
void Mesh::SetNormals(std::vector<Vec3>&& normals) {
    if (!CheckAttributeSize(normals, "normals")) return;
    normals_ = std::move(normals);
    ++version_;
}
void Mesh::SetUV(const std::vector<Vec2>& uv) {
    if (!CheckAttributeSize(uv, "uv coordinates")) return;
    uv_ = uv;
    ++version_;
}
void Mesh::SetUV(std::vector<Vec2>&& uv) {
    if (!CheckAttributeSize(uv, "uv coordinates")) return;
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(const std::vector<Color>& colors) {
    if (!CheckAttributeSize(colors, "colours")) return;
    colors_ = colors;
    ++version_;
}
void Mesh::SetColors(std::vector<Color>&& colors) {
    if (!CheckAttributeSize(colors, "colours")) return;
    colors_ = std::move(colors);
    ++version_;
}

// The version rises before the caller has written anything. A resize made through the reference
// reaches neither OnVertexCountChanged() nor topologyVersion_.
std::vector<Vec3>& Mesh::EditVertices() {
    ++version_;
    return vertices_;
}
std::vector<Vec3>& Mesh::EditNormals() {
    ++version_;
    return normals_;
}
std::vector<Vec2>& Mesh::EditUV() {
    ++version_;
    return uv_;
}
std::vector<Color>& Mesh::EditColors() {
    ++version_;
    return colors_;
}

// --- Triangles ---

void Mesh::SetSubMeshCount(int count) {
    const size_t n = static_cast<size_t>(std::max(count, 1));
    if (count < 1) Log::Error("Mesh '{}': sub-mesh count {} raised to 1", name, count);
    // Asking for the current count raises no version, so consumers do not rebuild for nothing.
    if (n == subMeshes_.size()) return;
    subMeshes_.resize(n);
    TopologyChanged();
}

// The tests run in order and only the first failure is logged. While the mesh has no vertices,
// only an empty list passes.
bool Mesh::CheckTriangles(const std::vector<uint32_t>& indices, int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '{}': sub-mesh {} out of range (count {}); triangles ignored", name,
                   subMesh, subMeshCount());
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} indices is not a whole number of triangles; ignored", name,
                   indices.size());
        return false;
    }
    if (!IndicesFit(indices, vertices_.size())) {
        Log::Error("Mesh '{}': a triangle index is past the {} vertices; ignored", name,
                   vertices_.size());
        return false;
    }
    return true;
}

void Mesh::SetTriangles(const std::vector<uint32_t>& indices, int subMesh, bool calculateBounds) {
    SetTriangles(std::vector<uint32_t>(indices), subMesh, calculateBounds);
}

void Mesh::SetTriangles(std::vector<uint32_t>&& indices, int subMesh, bool calculateBounds) {
    if (!CheckTriangles(indices, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    // With calculateBounds the version rises twice, here and in RecalculateBounds(), so compare
    // versions for a difference and not for a step of one.
    TopologyChanged();
    if (calculateBounds) RecalculateBounds();
}

void Mesh::SetAllTriangles(std::vector<uint32_t> indices, bool calculateBounds) {
    // Checked before the resize, so a refused list leaves the other sub-meshes in place.
    if (!CheckTriangles(indices, 0)) return;
    subMeshes_.resize(1);
    subMeshes_[0] = std::move(indices);
    TopologyChanged();
    if (calculateBounds) RecalculateBounds();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so that the reference returned for a bad index outlives the call.
    static const std::vector<uint32_t> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '{}': no sub-mesh {} (count {})", name, subMesh, subMeshCount());
        return kEmpty;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    all.reserve(static_cast<size_t>(triangleCount()) * 3);
    for (const auto& tris : subMeshes_) all.insert(all.end(), tris.begin(), tris.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& tris : subMeshes_) n += tris.size() / 3;
    return static_cast<int>(n);
}

// --- Derived data ---

void Mesh::SetBounds(const Bounds& b) {
    bounds_ = b;
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from the first vertex and not from zero keeps the origin out of the box: x
        // values from 5 to 7 give 5 to 7, not 0 to 7. Vertices that no triangle uses count as
        // well.
        Vec3 lo = vertices_[0], hi = vertices_[0];
        for (const Vec3& v : vertices_) {
            lo = Vec3::Min(lo, v);
            hi = Vec3::Max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    ++version_;
}

// Adds each triangle's face normal to its three corners, then scales every sum to unit length.
// Existing normals are overwritten.
void Mesh::RecalculateNormals() {
    const size_t n = vertices_.size();
    normals_.assign(n, Vec3::Zero());
    for (const auto& tris : subMeshes_) {
        // Written as t + 2 < size because size - 2 would wrap around for an empty list.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
            // The setters refuse such indices, but the array can still be shrunk through
            // EditVertices().
            if (a >= n || b >= n || c >= n) continue;
            // Unnormalised: its length is twice the triangle's area, which is the weight.
            const Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += face;
            normals_[b] += face;
            normals_[c] += face;
        }
    }
    for (Vec3& nrm : normals_) {
        // Not Vec3::Normalized: its 1e-5 cut-off would zero the normals of small meshes.
        const double len =
            std::sqrt(static_cast<double>(nrm.x) * nrm.x + static_cast<double>(nrm.y) * nrm.y +
                      static_cast<double>(nrm.z) * nrm.z);
        // The squares are summed in double because a component of 1e-25 squares to 1e-50, which a
        // float would round to zero. Sums that are nearly zero or not finite fall back to Up.
        if (len > 1e-30 && std::isfinite(len))
            nrm /= static_cast<float>(len);
        else
            nrm = Vec3::Up();
    }
    ++version_;
}

// --- Whole-mesh operations ---

void Mesh::Clear() {
    // The name and the readable and dynamic flags survive. The versions go up instead of starting
    // again, so consumers see the change.
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    TopologyChanged();
}

// The versions are not copied: the clone starts at 1 whatever the source has reached, so the two
// meshes' versions cannot be compared.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(name);
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->uv_ = uv_;
    copy->colors_ = colors_;
    copy->subMeshes_ = subMeshes_;
    copy->bounds_ = bounds_;
    copy->readable_ = readable_;
    copy->dynamic_ = dynamic_;
    return copy;
}

// Stops at the first problem, and leaves `problem` unwritten when there is none.
bool Mesh::IsConsistent(std::string* problem) const {
    auto fail = [&](std::string text) {
        if (problem) *problem = std::move(text);
        return false;
    };
    const size_t n = vertices_.size();
    if (!normals_.empty() && normals_.size() != n) return fail("normal count differs");
    if (!uv_.empty() && uv_.size() != n) return fail("uv count differs");
    if (!colors_.empty() && colors_.size() != n) return fail("colour count differs");
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        if (subMeshes_[s].size() % 3 != 0)
            return fail("sub-mesh " + std::to_string(s) + " has a partial triangle");
        if (!IndicesFit(subMeshes_[s], n))
            return fail("sub-mesh " + std::to_string(s) + " indexes past the vertices");
    }
    return true;
}

}  // namespace engine
