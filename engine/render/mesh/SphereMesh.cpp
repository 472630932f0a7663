/*
 * Builds spheres and capsules by listing latitude rows from bottom to top and handing them to
 * AddRoundGrid, which makes the vertices and quads. The two differ just in their rows: a sphere
 * has one centre, a capsule one per hemisphere.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/RoundGrid.h"

namespace engine {

std::shared_ptr<Mesh> BuildSphere(const SphereOptions& options) {
    const int rings = std::max(options.rings, 2);
    std::vector<RoundRow> rows;
    rows.reserve(static_cast<size_t>(rings + 1));
    for (int j = 0; j <= rings; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(rings);
        // With 2 rings the rows lie at -pi/2, 0 and pi/2, with v at 0, 0.5 and 1.
        const float lat = -0.5f * Mathf::PI + Mathf::PI * t;
        rows.push_back({0.0f, lat, t});
    }
    MeshBuilder b;
    AddRoundGrid(b, rows, options.radius, std::max(options.segments, 3));
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> BuildCapsule(const CapsuleOptions& options) {
    const float r = options.radius;
    const float h = std::max(options.height, 2.0f * r);
    // Never negative for a non-negative radius, because h is at least 2 * r; at exactly 2 * r both
    // equator rows coincide and the shape is a sphere.
    const float half = 0.5f * h - r;  // centre of each hemisphere above/below the origin
    const int n = std::max(options.hemisphereRings, 1);
    std::vector<RoundRow> rows;
    rows.reserve(static_cast<size_t>(2 * n + 2));
    // Bottom hemisphere up to the equator, then the top one from its equator: the quads
    // between the two equator rows are the cylindrical middle.
    for (int j = 0; j <= n; ++j) {
        const float lat =
            -0.5f * Mathf::PI * (1.0f - static_cast<float>(j) / static_cast<float>(n));
        rows.push_back({-half, lat, 0.0f});
    }
    for (int j = 0; j <= n; ++j) {
        const float lat = 0.5f * Mathf::PI * static_cast<float>(j) / static_cast<float>(n);
        rows.push_back({half, lat, 0.0f});
    }
    // v follows height rather than latitude, so the texture is not squeezed into the caps. Radius
    // 0.5 and height 2 put the equator rows at y = -0.5 and 0.5, giving v = 0.25 and 0.75.
    for (RoundRow& row : rows)
        row.v = h > 0.0f ? (row.centreY + r * std::sin(row.latitude)) / h + 0.5f : 0.0f;
    MeshBuilder b;
    AddRoundGrid(b, rows, r, std::max(options.segments, 3));
    return b.Build("Capsule");
}

}  // namespace engine
