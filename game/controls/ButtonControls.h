#pragma once
// ButtonControls: steering by a left and a right button; pedals and actions on buttons.
#include "engine/core/Ref.h"
#include "game/controls/BaseControls.h"

namespace Vexa::UI {

class ButtonControls : public BaseControls {
    ENGINE_TYPE(ButtonControls, Vexa::UI::BaseControls)

    engine::Ref<ButtonCustom> AccelerationBtn;
    engine::Ref<ButtonCustom> BrakeReverseBtn;
    engine::Ref<ButtonCustom> LeftSteerBtn;
    engine::Ref<ButtonCustom> RightSteerBtn;
    engine::Ref<ButtonCustom> HandBrakeBtn;
    engine::Ref<ButtonCustom> BoostBtn;

    void Init(CarControllerInput* userInput) override;
};

}  // namespace Vexa::UI
