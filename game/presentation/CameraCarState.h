#pragma once
// CameraCarState: what the vehicle camera reads of the car it follows, taken once per frame.
// Keeping the reading in one place lets the camera's rules be checked without a car.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Vexa {

class CarController;

struct CameraCarState {
    float speed = 0.0f;               // m/s, the car's CurrentSpeed
    float horizontalSqrSpeed = 0.0f;  // squared length of the flat velocity
    engine::Vec3 velocity;            // world velocity
    engine::Vec3 forward = engine::Vec3::Forward();
    bool grounded = false;       // at least one wheel touches the ground
    bool reverse = false;        // reverse gear engaged
    float velocityAngle = 0.0f;  // degrees from the forward axis to the flat velocity
    // Mean ground normal of the grounded wheels (world up when none is grounded).
    engine::Vec3 meanGroundNormal = engine::Vec3::Up();
    bool inBoost = false;
    float currentAcceleration = 0.0f;  // throttle as the engine applies it, 0..1
    // First-person anchor: present, its world rotation, and whether the driver sits right.
    bool hasFirstPersonPos = false;
    engine::Quat firstPersonRotation = engine::Quat::Identity();
    bool driverOnRight = false;
    // The car's Size plus a hitched trailer's.
    float targetSize = 0.0f;

    static CameraCarState Read(const CarController& car);
    // The car's size for fitting the camera, trailer included.
    static float TargetSize(const CarController& car);
};

}  // namespace Vexa
