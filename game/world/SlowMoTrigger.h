#pragma once
// SlowMoTrigger: a trigger volume that slows time by one step while the player's car is
// inside, when the game ran at normal speed as the car came in.
#include "engine/core/Component.h"

namespace Vexa {
class CarController;
}

class SlowMoTrigger : public engine::Behaviour {
    ENGINE_TYPE(SlowMoTrigger, engine::Behaviour)

    bool IsActive = false;
    // The car search runs only when this is at least 1.
    int MaxSearchDepth = 5;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The car on the collider's object or one of its parents; null when none (or depth < 1).
    Vexa::CarController* FindCar(engine::Collider& other) const;
    bool IsPlayerCar(engine::Collider& other) const;
};
