#pragma once
// CarBreakScreen: the broken-car screen of a level. For now it keeps whether the player's
// car is broken (a dead engine, or fewer than half of its drive wheels left); the countdown,
// the buttons and the repair offer come with the car break screen itself.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class CarBreakScreen : public engine::Behaviour {
    ENGINE_TYPE(CarBreakScreen, engine::Behaviour)

    static inline Vexa::SceneInstance<CarBreakScreen, Vexa::InstanceRule::KeepLast> Instance;

    bool IsCarBroken() const { return isBroken; }
    // Recomputes the broken state from the player's car (the GameController's car 1).
    void RecheckCarBreakState();

    void Awake() override { Instance.Claim(this); }

private:
    bool isBroken = false;
};
