#include <algorithm>

#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> BuildPlane(const PlaneOptions& options) {
    const float sx = options.size.x, sz = options.size.y;
    MeshBuilder b;
    // Cross(+Z, +X) == +Y, so the grid runs along Z first; uv follows X then Z.
    b.Grid(Vec3(-sx * 0.5f, 0.0f, -sz * 0.5f), Vec3(0.0f, 0.0f, sz), Vec3(sx, 0.0f, 0.0f),
           std::max(options.subdivisionsZ, 1), std::max(options.subdivisionsX, 1), Vec2(),
           Vec2(0.0f, options.uvScale), Vec2(options.uvScale, 0.0f));
    return b.Build("Plane");
}

}  // namespace engine
