#pragma once
// CarSelectScreen: the in-level screen that lets the player take over another car. The
// screen's widgets come with the garage; until then it never opens, so the next-car action
// switches cars directly.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class CarSelectScreen : public engine::Behaviour {
    ENGINE_TYPE(CarSelectScreen, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSelectScreen, Vexa::InstanceRule::KeepLast> Instance;
    bool UseCarSelectinoScreen = true;  // whether the screen is used at all in this level
    bool SwitchCarsForAd = true;        // whether police cars cost a rewarded ad

    // True when the screen takes over the car change.
    bool ShowCarSelectionScreen();
    bool IsInUse() const { return _isInUse; }

    void Awake() override { Instance.Claim(this); }

private:
    bool _isInUse = false;
    bool reportedMissingScreen_ = false;
};
