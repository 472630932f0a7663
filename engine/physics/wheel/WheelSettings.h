#pragma once
// The designer values of one wheel, checked: whatever a scene file or the game puts in the
// fields, the simulation only ever sees values it can run on (no zero radius or mass, no
// zero-width friction curve, no negative travel, no NaN).
#include <cstdint>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/physics/Joint.h"
#include "engine/physics/wheel/WheelFrictionCurve.h"

namespace engine::wheel {

struct WheelSettings {
    float radius = 0.5f;
    float mass = 20.0f;
    float dampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;
    Vec3 center;
    JointSpring spring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::DefaultForward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::DefaultSideways();
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    float Inertia() const { return 0.5f * mass * radius * radius; }
};

// Smallest values the simulation accepts.
inline constexpr float kMinRadius = 0.05f;
inline constexpr float kMinMass = 1.0f;
inline constexpr float kMinTravel = 0.01f;
inline constexpr float kMinSlip = 0.001f;

// Repairs `s` in place. Each repaired field sets one bit of the returned mask; a field whose
// bit is already in `reported` is repaired silently, the others are logged (naming `owner`),
// so bad data is reported once rather than every step. Pass the returned mask back as
// `reported` next time: bits of fields that became valid again drop out of it.
uint64_t Sanitize(WheelSettings& s, uint64_t reported, const std::string& owner);

}  // namespace engine::wheel
