#pragma once
// CarEnterTrigger: a trigger box that counts the player car's colliders inside it. Two
// components on the player car report the same entries (the car's utility and, in a delivery
// level, its delivery set-up), so each reporter keeps its own count and the box reads the
// larger; no count goes below 0. A delivery point or a point of interest re-checks its parking
// on every change.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DeliveryPoint;
class TriggerPOI;

class CarEnterTrigger : public engine::Behaviour {
    ENGINE_TYPE(CarEnterTrigger, engine::Behaviour)

    int playerCollidersIn = 0;
    engine::Ref<DeliveryPoint> deliveryPoint;
    engine::Ref<TriggerPOI> triggerPOI;

    void SetupDeliveryTrigger(DeliveryPoint* dp);
    bool IsPlayerInTrigger() const { return playerCollidersIn > 0; }
    // `reporter` tells the reporting components apart (null for the car's utility).
    void PlayerEnter(const void* reporter = nullptr);
    void PlayerExit(const void* reporter = nullptr);
    // The reporter's car is no longer the player's: drop what it counted.
    void Forget(const void* reporter);
    void ResetCount();

private:
    void Changed();
    struct Count {
        const void* reporter;
        int in;
    };
    std::vector<Count> counts_;
};
