#pragma once
// Procedural primitive meshes. All are centred on their origin unless noted, use the Mesh
// winding (clockwise front faces seen from outside, normals outward) and carry uv. The solids
// (box, sphere, capped cylinder, capsule, wedge) are closed: once vertices at the same
// position are merged, every edge is shared by exactly two triangles. Vertices are split
// where the surface has a crease or a uv seam, so flat faces shade flat.
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh;

struct BoxOptions {
    Vec3 size = Vec3::One();
    // Quads along each axis (at least 1); the vertex count grows with them, which the damage
    // system needs for smooth dents.
    int subdivisionsX = 1;
    int subdivisionsY = 1;
    int subdivisionsZ = 1;
};
std::shared_ptr<Mesh> BuildBox(const BoxOptions& options);

// Flat rectangle in the XZ plane facing +Y; u runs along +X, v along +Z.
struct PlaneOptions {
    Vec2 size = Vec2(10.0f, 10.0f);  // (x, z)
    int subdivisionsX = 1;
    int subdivisionsZ = 1;
    float uvScale = 1.0f;  // uv repeats across the whole plane
};
std::shared_ptr<Mesh> BuildPlane(const PlaneOptions& options);

// Upright (along Y), from -height/2 to +height/2.
struct CylinderOptions {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;       // around (at least 3)
    int heightSegments = 1;  // along the axis (at least 1)
    bool capped = true;      // end discs; without them the tube is open
};
std::shared_ptr<Mesh> BuildCylinder(const CylinderOptions& options);

// UV sphere; u goes around Y, v from the bottom pole to the top pole.
struct SphereOptions {
    float radius = 0.5f;
    int segments = 24;  // around (at least 3)
    int rings = 16;     // pole to pole (at least 2)
};
std::shared_ptr<Mesh> BuildSphere(const SphereOptions& options);

// Upright capsule; `height` is the full length including both hemispheres (raised to
// 2 * radius when shorter).
struct CapsuleOptions {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;        // around (at least 3)
    int hemisphereRings = 8;  // per hemisphere (at least 1)
};
std::shared_ptr<Mesh> BuildCapsule(const CapsuleOptions& options);

// Ramp: rises along +Z from the ground at z = -length/2 to `height` at z = +length/2, with a
// vertical back face there. Origin at the centre of the bottom face.
struct WedgeOptions {
    float length = 4.0f;  // z
    float width = 2.0f;   // x
    float height = 1.0f;  // y
};
std::shared_ptr<Mesh> BuildWedge(const WedgeOptions& options);

}  // namespace engine
