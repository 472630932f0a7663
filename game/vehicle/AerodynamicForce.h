#pragma once
// AerodynamicForce: a speed-dependent force on a vehicle's body (downforce by default). Its
// local direction (0, MaxUpForce, MaxForvardForce) grows linearly with the vehicle's speed up
// to MaxSpeed and stays there; it acts at the component's position.
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"

namespace Vexa {

class VehicleController;

class AerodynamicForce : public engine::Behaviour {
    ENGINE_TYPE(AerodynamicForce, engine::Behaviour)

    float MaxForvardForce = 0.0f;
    float MaxUpForce = -1000.0f;
    float MaxSpeed = 100.0f;  // m/s
    engine::Ref<VehicleController> Vehicle;

    // The world force at a vehicle speed of `speed` m/s. A MaxSpeed of zero or less has no
    // ramp: it is logged once and read as full force above zero speed.
    engine::Vec3 ForceAt(float speed);

    void Start() override;
    void FixedUpdate() override;

private:
    bool warnedMaxSpeed_ = false;
};

}  // namespace Vexa
