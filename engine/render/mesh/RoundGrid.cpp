/*
 * Lays out one ring of vertices per latitude row and stitches consecutive rings with quads. Rows
 * may have different sphere centres, so two equator rows at different heights produce a straight
 * cylinder wall between them.
 */
#include "engine/render/mesh/RoundGrid.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void AddRoundGrid(MeshBuilder& b, const std::vector<RoundRow>& rows, float radius, int segments) {
    // Indices start after the vertices already in the builder, so the grid can be appended to
    // other geometry.
    const uint32_t base = static_cast<uint32_t>(b.vertexCount());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (const RoundRow& row : rows) {
        const float cl = std::cos(row.latitude), sl = std::sin(row.latitude);
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = 2.0f * Mathf::PI * u;
            // Exactly on the axis at the poles, so the collapsed rows weld cleanly.
            const float ring = std::fabs(cl) < 1e-6f ? 0.0f : cl;
            const Vec3 n(ring * std::cos(a), sl, ring * std::sin(a));
            b.Vertex(Vec3(n.x * radius, row.centreY + n.y * radius, n.z * radius), n,
                     Vec2(u, row.v));
        }
    }
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t p = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            // Summing all four corners keeps a usable outward direction at the poles, where two of
            // the corners share one position.
            const Vec3 outward =
                b.Normal(p) + b.Normal(p + 1) + b.Normal(p + stride) + b.Normal(p + stride + 1);
            b.QuadFacing(p, p + stride, p + stride + 1, p + 1, outward);
        }
    }
}

}  // namespace engine
