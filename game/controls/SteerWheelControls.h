#pragma once
// SteerWheelControls: steering by the on-screen wheel; pedals and actions on buttons.
#include "engine/core/Ref.h"
#include "game/controls/BaseControls.h"

namespace Vexa::UI {

class SteerWheelUI;

class SteerWheelControls : public BaseControls {
    ENGINE_TYPE(SteerWheelControls, Vexa::UI::BaseControls)

    engine::Ref<Vexa::UI::SteerWheelUI> SteerWheel;
    engine::Ref<ButtonCustom> AccelerationBtn;
    engine::Ref<ButtonCustom> BrakeReverseBtn;
    engine::Ref<ButtonCustom> HandBrakeBtn;
    engine::Ref<ButtonCustom> BoostBtn;

    void Init(CarControllerInput* userInput) override;
    void Update() override;
};

}  // namespace Vexa::UI
