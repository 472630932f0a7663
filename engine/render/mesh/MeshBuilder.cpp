/*
 * Accumulates positions, normals and uvs in parallel arrays and triangle indices in one list per
 * sub-mesh, then hands them to a new Mesh. Shape methods append their vertices first and then join
 * them by index. Faces end up in Triangle, which files them under the current sub-mesh; the facing
 * variants first measure the normal from the positions and reverse the corner order if it
 * disagrees with the wanted direction.
 */
#include "engine/render/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"

namespace engine {
namespace {
// Squared length below which two corners count as the same point (0.01 mm).
constexpr float kSamePointSq = 1e-10f;
// Squared normal length below which a face counts as degenerate.
constexpr float kDegenerateSq = 1e-16f;
}  // namespace

// There is at least one list, so the starting sub-mesh index 0 is valid even for a count of 0 or
// less.
MeshBuilder::MeshBuilder(int subMeshCount)
    : triangles_(static_cast<size_t>(std::max(subMeshCount, 1))) {}

// The three arrays must grow together, since one index addresses all of them. Nothing is merged:
// equal positions get separate indices, which lets them carry different normals or uvs.
uint32_t MeshBuilder::Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uv_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // The sub-mesh index is checked here, not in SetSubMesh. With a bad index the triangle is
    // dropped silently, while its vertices stay in the arrays.
    if (current_ < 0 || current_ >= static_cast<int>(triangles_.size())) return;
    auto& list = triangles_[static_cast<size_t>(current_)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 n = Vec3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (n.SqrMagnitude() < kDegenerateSq) return;
    // Swapping b and c reverses the normal. A dot product of exactly zero keeps the order as
    // given.
    if (Vec3::Dot(n, outward) >= 0.0f)
        Triangle(a, b, c);
    else
        Triangle(a, c, b);
}

// Two coinciding neighbours leave three corners and one triangle; two such pairs leave two corners
// and no face. The surviving corners keep their order around the outline.
void MeshBuilder::QuadFacing(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
    // Drop corners that coincide with the next one (pole rows, zero-radius profile points).
    uint32_t corners[4] = {a, b, c, d};
    uint32_t kept[4];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3& p = positions_[corners[i]];
        const Vec3& next = positions_[corners[(i + 1) % 4]];
        if ((p - next).SqrMagnitude() >= kSamePointSq) kept[count++] = corners[i];
    }
    if (count == 3) {
        TriangleFacing(kept[0], kept[1], kept[2], outward);
        return;
    }
    if (count != 4) return;
    // The cross product of the diagonals uses all four corners, so it also suits a slightly bent
    // quad. For a unit square it has length 2, twice the area, and points the same way as Cross(b
    // - a, c - a).
    const Vec3 n = Vec3::Cross(positions_[c] - positions_[a], positions_[d] - positions_[b]);
    if (n.SqrMagnitude() < kDegenerateSq) return;
    if (Vec3::Dot(n, outward) >= 0.0f)
        Quad(a, b, c, d);
    else
        Quad(a, d, c, b);
}

void MeshBuilder::DoubleSidedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
    QuadFacing(a, b, c, d, outward);
    const uint32_t corners[4] = {a, b, c, d};
    uint32_t back[4];
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = corners[i];
        // Vertex takes its arguments by value, so the elements are copied before push_back can
        // reallocate the arrays they come from.
        back[i] = Vertex(positions_[v], -normals_[v], uv_[v]);
    }
    QuadFacing(back[0], back[1], back[2], back[3], -outward);
}

void MeshBuilder::FlatPolygon(const std::vector<Vec3>& corners, Vec3 outward, float uvScale) {
    if (corners.size() < 3) return;
    const Vec3 n = outward.Normalized();
    const Vec3 axisU = Vec3::AnyPerpendicular(n);
    const Vec3 axisV = Vec3::Cross(n, axisU);
    std::vector<uint32_t> ids;
    ids.reserve(corners.size());
    for (const Vec3& p : corners)
        ids.push_back(Vertex(p, n, Vec2(Vec3::Dot(p, axisU), Vec3::Dot(p, axisV)) * uvScale));
    // A fan of n corners gives n - 2 triangles, so 5 corners give 3. This covers the outline
    // correctly only if it is convex.
    for (size_t i = 1; i + 1 < ids.size(); ++i) TriangleFacing(ids[0], ids[i], ids[i + 1], n);
}

void MeshBuilder::Grid(Vec3 corner, Vec3 edgeU, Vec3 edgeV, int cols, int rows, Vec2 uv0, Vec2 uvU,
                       Vec2 uvV) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    const Vec3 n = Vec3::Cross(edgeU, edgeV).Normalized();
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    for (int j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= cols; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cols);
            Vertex(corner + edgeU * u + edgeV * v, n, uv0 + uvU * u + uvV * v);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(cols + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // With 2 columns and 1 row the stride is 3, and the second cell joins vertices 1, 2, 5
            // and 4.
            const uint32_t p00 =
                base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            // p00 -> +U -> +U+V -> +V: front normal Cross(edgeU, edgeV).
            Quad(p00, p00 + 1, p00 + 1 + stride, p00 + stride);
        }
    }
}

void MeshBuilder::RevolveX(const std::vector<ProfilePoint>& profile, int segments,
                           bool closedProfile, float uvU) {
    if (profile.size() < 2) return;
    segments = std::max(segments, 3);
    const size_t count = profile.size();
    // Arc length along the profile for the v coordinate.
    std::vector<float> along(count, 0.0f);
    for (size_t k = 1; k < count; ++k)
        along[k] = along[k - 1] + (profile[k].p - profile[k - 1].p).Magnitude();
    // The floor keeps the division below finite when all profile points coincide.
    const float total = std::max(along.back(), 1e-6f);

    const uint32_t base = static_cast<uint32_t>(positions_.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t k = 0; k < count; ++k) {
        const ProfilePoint& pp = profile[k];
        // Each ring repeats its first vertex at the end, so u can reach uvU there instead of
        // jumping back to 0 across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            Vertex(
                Vec3(pp.p.x, pp.p.y * c, pp.p.y * s), Vec3(pp.n.x, pp.n.y * c, pp.n.y * s),
                Vec2(uvU * static_cast<float>(j) / static_cast<float>(segments), along[k] / total));
        }
    }
    // A closed profile has one more span, which k1 wraps from the last point back to the first.
    const size_t spans = closedProfile ? count : count - 1;
    for (size_t k = 0; k < spans; ++k) {
        const size_t k1 = (k + 1) % count;
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = base + static_cast<uint32_t>(k) * stride + static_cast<uint32_t>(j);
            const uint32_t b = base + static_cast<uint32_t>(k1) * stride + static_cast<uint32_t>(j);
            const Vec3 outward = normals_[a] + normals_[b] + normals_[a + 1] + normals_[b + 1];
            // A profile point repeated for a sharp edge makes a zero-width strip here, which
            // QuadFacing drops. A point with radius 0 collapses its ring, so the quads beside it
            // become triangles.
            QuadFacing(a, b, b + 1, a + 1, outward);
        }
    }
}

void MeshBuilder::Translate(Vec3 offset) {
    // Normals are directions and need no change. The uvs keep the values computed before the move.
    for (Vec3& p : positions_) p += offset;
}

// Leaves the builder untouched, so it can be called again for another mesh. Sub-meshes are counted
// before their triangles are set, and normals are recalculated only once the triangles are in
// place.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name, bool recalculateNormals) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(positions_);
    mesh->SetUV(uv_);
    mesh->SetSubMeshCount(static_cast<int>(triangles_.size()));
    for (size_t s = 0; s < triangles_.size(); ++s)
        mesh->SetTriangles(triangles_[s], static_cast<int>(s), false);
    if (recalculateNormals)
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(normals_);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
