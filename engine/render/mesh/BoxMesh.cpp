/*
 * Builds a box centred on the origin as six separate grids, two per axis, each with its own
 * subdivision counts, where anything below 1 counts as 1.
 */
#include <algorithm>

#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> BuildBox(const BoxOptions& options) {
    const Vec3 size = options.size;
    const int subdivisions[3] = {std::max(options.subdivisionsX, 1),
                                 std::max(options.subdivisionsY, 1),
                                 std::max(options.subdivisionsZ, 1)};
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        // The two other axes in cyclic order, so Cross(e[u], e[v]) == e[axis].
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        Vec3 eu, ev, normal;
        eu[u] = size[u];
        ev[v] = size[v];
        for (float sign : {1.0f, -1.0f}) {
            normal = Vec3();
            normal[axis] = sign;
            // Swapping the edges flips the front to face -axis.
            const Vec3 edgeU = sign > 0.0f ? eu : ev;
            const Vec3 edgeV = sign > 0.0f ? ev : eu;
            // The counts swap together with the edges, so each axis keeps its own subdivision on
            // both faces.
            const int cols = sign > 0.0f ? subdivisions[u] : subdivisions[v];
            const int rows = sign > 0.0f ? subdivisions[v] : subdivisions[u];
            // Size (2, 4, 6) on the +x face: (1, 0, 0) - (0, 2, 3) = (1, -2, -3), and both edges
            // added lead to (1, 2, 3).
            const Vec3 corner = normal * (size[axis] * 0.5f) - (edgeU + edgeV) * 0.5f;
            b.Grid(corner, edgeU, edgeV, cols, rows);
        }
    }
    return b.Build("Box");
}

}  // namespace engine
