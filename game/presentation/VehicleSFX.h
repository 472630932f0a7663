#pragma once
// VehicleSFX: the sounds of a vehicle's body and wheels. The audio listener rides on the car
// the player drives.
#include "engine/core/GameObject.h"

namespace Vexa {

class VehicleController;

class VehicleSFX : public engine::Behaviour {
    ENGINE_TYPE(VehicleSFX, engine::Behaviour)

    // Makes sure the vehicle's object has an enabled audio listener, adding one if needed.
    void AddStudioListiner();
    // Destroys that listener if present.
    void RemoveStudioListiner();

protected:
    // The vehicle in the parents (looked up on first need).
    VehicleController* Vehicle();

private:
    engine::Ref<VehicleController> vehicle_;
};

}  // namespace Vexa
