#pragma once
// AccelerometerControls: tilt the phone to steer; pedals and actions on buttons.
#include "engine/core/Ref.h"
#include "game/controls/BaseControls.h"

namespace Vexa::UI {

class AccelerometerControls : public BaseControls {
    ENGINE_TYPE(AccelerometerControls, Vexa::UI::BaseControls)

    float DeadZone = 5.0f;                  // degrees of tilt that are ignored
    float MaxAngle = 45.0f;                 // degrees past the dead zone for full steering
    float AccelerometerLerpSpeed = 500.0f;  // blend rate of the steering, per second
    engine::Ref<ButtonCustom> AccelerationBtn;
    engine::Ref<ButtonCustom> BrakeReverseBtn;
    engine::Ref<ButtonCustom> HandBrakeBtn;
    engine::Ref<ButtonCustom> BoostBtn;
    float HorizontalAxis = 0.0f;  // smoothed steering, -1..1

    void Init(CarControllerInput* userInput) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace Vexa::UI
