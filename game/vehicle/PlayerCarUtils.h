#pragma once
// PlayerCarUtils: put on the player's car by the GameController; reports the car's trigger
// entries and exits to the delivery and point-of-interest triggers.
#include "engine/core/GameObject.h"

namespace Vexa {

class PlayerCarUtils : public engine::Behaviour {
    ENGINE_TYPE(PlayerCarUtils, engine::Behaviour)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The car is no longer the player's: the component goes.
    void DisableAll();
};

}  // namespace Vexa
