/*
 * Builds a ramp from five flat polygons, each passed with the direction it should face and its
 * corners in order around the outline.
 */
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> BuildWedge(const WedgeOptions& options) {
    const float hx = options.width * 0.5f, hz = options.length * 0.5f, h = options.height;
    const Vec3 lowLeft(-hx, 0.0f, -hz), lowRight(hx, 0.0f, -hz);
    const Vec3 backLeft(-hx, 0.0f, hz), backRight(hx, 0.0f, hz);
    const Vec3 topLeft(-hx, h, hz), topRight(hx, h, hz);
    MeshBuilder b;
    b.FlatPolygon({lowLeft, lowRight, backRight, backLeft}, Vec3::Down());
    b.FlatPolygon({backLeft, backRight, topRight, topLeft}, Vec3::Forward());
    // Perpendicular to the slope, which runs along (0, h, length): for length 4 and height 1, (0,
    // 4, -1) dot (0, 1, 4) is 0.
    b.FlatPolygon({lowLeft, lowRight, topRight, topLeft}, Vec3(0.0f, options.length, -h));
    b.FlatPolygon({lowLeft, backLeft, topLeft}, Vec3::Left());
    b.FlatPolygon({lowRight, backRight, topRight}, Vec3::Right());
    return b.Build("Wedge");
}

}  // namespace engine
