#pragma once
// CarEnterTrigger: a trigger box that counts the player car's colliders inside it (delivery
// points and points of interest read it; they come with the delivery mode).
#include "engine/core/GameObject.h"

class CarEnterTrigger : public engine::Behaviour {
    ENGINE_TYPE(CarEnterTrigger, engine::Behaviour)

    int playerCollidersIn = 0;

    bool IsPlayerInTrigger() const { return playerCollidersIn > 0; }
    void PlayerEnter() { ++playerCollidersIn; }
    void PlayerExit() { --playerCollidersIn; }
};
