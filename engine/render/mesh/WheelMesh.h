#pragma once
// Car wheel: tyre, rim and brake disc as three sub-meshes of one mesh, so each can take its
// own material (rubber, metal, dark metal). The axle is the X axis through the origin; the
// rim's show face looks along +X, so a wheel on the left of a car is turned 180 degrees about
// Y. The tyre is a closed solid (a profile swept around the axle).
#include <memory>

namespace engine {

class Mesh;

enum WheelSubMesh { kWheelTyre = 0, kWheelRim = 1, kWheelDisk = 2 };

struct WheelOptions {
    float radius = 0.34f;     // tyre tread radius
    float width = 0.22f;      // tyre width along the axle
    float rimRadius = 0.22f;  // where the tyre sits on the rim
    int segments = 32;        // around the axle (at least 8)
    int spokes = 5;           // 0 makes a solid disc face
    bool brakeDisk = true;    // sub-mesh 2 stays empty without it
};
std::shared_ptr<Mesh> BuildWheel(const WheelOptions& options);

}  // namespace engine
