#pragma once
// Parametric car body kit: one smooth body skin cut into the separate parts a damageable car
// needs (doors, hood, trunk, bumpers, glass, lamps), each its own mesh so it can be its own
// child object that dents, swings open, breaks or falls off.
//
// Car space: origin on the ground under the middle of the wheelbase, +Z forward, +X right,
// +Y up. Each part's vertices are relative to its pivot: place the part's object at `pivot`
// (in car space, under the object named by `parent`, or under the car root when `parent` is
// empty) with no rotation and it sits where it was cut from. Doors turn about `hingeAxis`
// through their pivot (front edge), the hood about its rear edge, the trunk about its front
// edge.
//
// Sub-meshes: skin parts (body, doors, hood, trunk, bumpers) have 0 = paint (outside) and
// 1 = interior (the inside of the panel and, for the body, the cabin shell and wheel-well
// liners); glass and lamps have one sub-mesh seen from both sides.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class Mesh;

struct CarKitOptions {
    float length = 4.4f;
    float width = 1.8f;
    float height = 0.95f;      // shoulder (window sill) height above the ground
    float roofHeight = 1.42f;  // top of the roof above the ground
    float wheelbase = 2.65f;
    float track = 1.55f;  // between the left and right wheel centres
    float wheelRadius = 0.33f;
    float groundClearance = 0.16f;
    float bonnetLength = 1.25f;     // front end to the windshield base
    float trunkLength = 0.95f;      // rear end to the rear window base
    float windshieldLength = 0.8f;  // along Z, base to roof
    float rearWindowLength = 0.55f;
    float noseHeight = 0.72f;  // top of the front end
    float tailHeight = 0.98f;  // top of the rear end
    float roofWidth = 0.78f;   // roof width as a fraction of the body width
    int lengthSegments = 110;  // skin density along the car (each section has 2 x 33 points)
};

struct CarPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    Vec3 pivot;          // car space
    Vec3 hingeAxis;      // zero for parts that do not swing
    std::string parent;  // "" = the car root
};

enum CarCorner { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

struct CarKit {
    CarPart body;
    CarPart hood;
    CarPart trunk;
    CarPart frontBumper;
    CarPart rearBumper;
    std::array<CarPart, 4> doors;  // by CarCorner
    CarPart windshield;
    CarPart rearWindow;
    std::array<CarPart, 4> sideWindows;  // by CarCorner; parented to the door on that corner
    std::array<CarPart, 2> headLamps;    // left, right
    std::array<CarPart, 2> brakeLamps;   // left, right
    std::array<Vec3, 4> wheelCenters;    // by CarCorner, car space

    // Every part, body first.
    std::vector<const CarPart*> parts() const;
    // By name ("body", "hood", "trunk", "front_bumper", "rear_bumper", "door_fl", "door_fr",
    // "door_rl", "door_rr", "windshield", "rear_window", "window_fl", ..., "head_lamp_l",
    // "head_lamp_r", "brake_lamp_l", "brake_lamp_r"); null when there is none.
    const CarPart* Find(std::string_view name) const;
};

// Out-of-range options (a wheelbase longer than the car, a roof below the shoulder...) are
// clamped with a logged warning.
CarKit BuildCarKit(const CarKitOptions& options);

}  // namespace engine
