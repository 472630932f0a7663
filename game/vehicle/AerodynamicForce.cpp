/*
 * Pushes a vehicle's body with a force that follows its speed. Start finds the controller among
 * the parents, and each physics step FixedUpdate passes its current speed to ForceAt and applies
 * the result at this component's position.
 */
#include "game/vehicle/AerodynamicForce.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Vec3;

void AerodynamicForce::Reflect(engine::TypeBuilder<AerodynamicForce>& t) {
    t.Field("MaxForvardForce", &AerodynamicForce::MaxForvardForce)
        .Field("MaxUpForce", &AerodynamicForce::MaxUpForce)
        .Field("MaxSpeed", &AerodynamicForce::MaxSpeed)
        .Field("Vehicle", &AerodynamicForce::Vehicle);
}

void AerodynamicForce::Start() {
    Vehicle = GetComponentInParent<VehicleController>();
    if (!Vehicle) {
        engine::Log::Error("VehicleController not found");
        engine::Object::Destroy(this);
    }
}

Vec3 AerodynamicForce::ForceAt(float speed) {
    float share;
    if (MaxSpeed > 0.0f) {
        // With MaxSpeed 100, a speed of 50 gives a share of 0.5, so a MaxUpForce of -1000 acts as
        // -500. Speeds above 100 stay at 1 and negative ones at 0.
        share = engine::Mathf::Clamp01(speed / MaxSpeed);
    } else {
        if (!warnedMaxSpeed_)
            engine::Log::Warning("[{}] AerodynamicForce.MaxSpeed {} must be above 0; full force",
                                 gameObject()->name, MaxSpeed);
        warnedMaxSpeed_ = true;
        share = speed > 0.0f ? 1.0f : 0.0f;
    }
    // The direction is local, so the force tilts with the body.
    return transform()->TransformDirection(Vec3(0.0f, MaxUpForce, MaxForvardForce)) * share;
}

void AerodynamicForce::FixedUpdate() {
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle || !vehicle->RB()) return;
    vehicle->RB()->AddForceAtPosition(ForceAt(vehicle->CurrentSpeed()), transform()->position());
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::AerodynamicForce)
