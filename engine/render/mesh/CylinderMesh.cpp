/*
 * Generates a cylinder centred on the origin with its axis along Y, sending all geometry through
 * one MeshBuilder. The side is laid down first as rings from bottom to top, then the optional caps
 * are added as separate discs. The code here supplies outward directions and leaves the winding to
 * the builder.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> BuildCylinder(const CylinderOptions& options) {
    const int segments = std::max(options.segments, 3);
    const int rows = std::max(options.heightSegments, 1);
    const float r = options.radius;
    const float h = options.height;
    MeshBuilder b;

    // Side: (rows + 1) rings of (segments + 1) vertices; the last column repeats the first
    // with u = 1 so the texture does not wrap backwards across the seam.
    const uint32_t base = static_cast<uint32_t>(b.vertexCount());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = 2.0f * Mathf::PI * u;
            const Vec3 n(std::cos(a), 0.0f, std::sin(a));
            b.Vertex(Vec3(n.x * r, -h * 0.5f + h * v, n.z * r), n, Vec2(u, v));
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t p = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            // Both normals are horizontal and their sum points out through the middle of the
            // facet. Even at 3 segments, where they are 120 degrees apart, the sum has length 1
            // and still picks a side.
            b.QuadFacing(p, p + stride, p + stride + 1, p + 1, b.Normal(p) + b.Normal(p + 1));
        }
    }

    if (options.capped) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n(0.0f, sign, 0.0f);
            const float y = sign * h * 0.5f;
            const uint32_t centre = b.Vertex(Vec3(0.0f, y, 0.0f), n, Vec2(0.5f, 0.5f));
            // The caps cannot share the side rings because their normals point along Y. With 3
            // segments and 1 row the side takes 8 vertices and the two caps 4 each.
            const uint32_t ring = static_cast<uint32_t>(b.vertexCount());
            for (int i = 0; i < segments; ++i) {
                const float a =
                    2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
                const float c = std::cos(a), s = std::sin(a);
                b.Vertex(Vec3(c * r, y, s * r), n, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
            }
            for (int i = 0; i < segments; ++i) {
                const uint32_t p = ring + static_cast<uint32_t>(i);
                // Cap uv is a flat projection of the disc, so the last triangle can wrap to the
                // first rim vertex without a repeated column.
                const uint32_t q = ring + static_cast<uint32_t>((i + 1) % segments);
                b.TriangleFacing(centre, p, q, n);
            }
        }
    }
    return b.Build("Cylinder");
}

}  // namespace engine
