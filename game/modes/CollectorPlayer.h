#pragma once
// CollectorPlayer: added to the player's car by the collector mode; it hands the pickups the
// car drives through to them.
#include "engine/core/GameObject.h"

class CollectorPlayer : public engine::Behaviour {
    ENGINE_TYPE(CollectorPlayer, engine::Behaviour)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
