#pragma once
// PlayerCarDeliverySetup: put on the player's car in a delivery level; reports the car's
// entries into and exits from the parking boxes.
#include "engine/core/GameObject.h"

class PlayerCarDeliverySetup : public engine::Behaviour {
    ENGINE_TYPE(PlayerCarDeliverySetup, engine::Behaviour)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // What this car counted in the boxes goes with it.
    void OnDestroy() override;
};
