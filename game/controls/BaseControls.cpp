/*
 * Holds the link from a touch scheme to the player's input record and the button wiring that
 * schemes share. Init stores the record, and the bind helpers attach callbacks that write to it
 * when a button event fires. The record is fetched through the reference on each event, so events
 * after it is gone do nothing.
 */
#include "game/controls/BaseControls.h"

#include "engine/core/Reflect.h"
#include "game/controls/ButtonCustom.h"
#include "game/vehicle/CarControllerInput.h"

namespace Vexa::UI {

void BaseControls::Reflect(engine::TypeBuilder<BaseControls>&) {}

void BaseControls::Init(CarControllerInput* userInput) {
    userInput_ = userInput;
}

// Goes through the input record on each call and does not store the car, so a change of car is
// picked up. Callers must handle null.
CarController* BaseControls::Car() const {
    const CarControllerInput* input = userInput_.Get();
    return input ? input->Car() : nullptr;
}

void BaseControls::BindPedals(ButtonCustom* acceleration, ButtonCustom* brakeReverse,
                              ButtonCustom* handBrake, ButtonCustom* boost) {
    // Each callback looks the input up again: the player object may go before the scheme.
    auto with = [this](auto fn) {
        // The inner lambda keeps its own copy of fn, because the parameter of the outer one no
        // longer exists when the button fires.
        return [this, fn] {
            if (CarControllerInput* input = userInput_.Get()) fn(*input);
        };
    };
    // Pedals are written as full values: 1 on press and 0 on release, with no ramp at this level.
    if (acceleration) {
        acceleration->OnPointerDownAction.Add(with([](auto& i) { i.SetAcceleration(1.0f); }), this);
        acceleration->OnPointerUpAction.Add(with([](auto& i) { i.SetAcceleration(0.0f); }), this);
    }
    if (brakeReverse) {
        brakeReverse->OnPointerDownAction.Add(with([](auto& i) { i.SetBrakeReverse(1.0f); }), this);
        brakeReverse->OnPointerUpAction.Add(with([](auto& i) { i.SetBrakeReverse(0.0f); }), this);
    }
    if (handBrake) {
        handBrake->OnPointerEnterAction.Add(with([](auto& i) { i.SetHandBrake(true); }), this);
        handBrake->OnPointerExitAction.Add(with([](auto& i) { i.SetHandBrake(false); }), this);
    }
    if (boost) {
        boost->OnPointerEnterAction.Add(with([](auto& i) { i.SetBoost(true); }), this);
        boost->OnPointerExitAction.Add(with([](auto& i) { i.SetBoost(false); }), this);
    }
}

// With a target of -1, entering the button writes -1 and leaving it writes 0. The value stays in
// the record between the two events, so nothing has to run per frame while the button is held.
void BaseControls::BindSteer(ButtonCustom* button, float target) {
    if (!button) return;
    button->OnPointerEnterAction.Add(
        [this, target] {
            if (CarControllerInput* input = userInput_.Get()) input->TargetHorizontal = target;
        },
        this);
    button->OnPointerExitAction.Add(
        [this] {
            if (CarControllerInput* input = userInput_.Get()) input->TargetHorizontal = 0.0f;
        },
        this);
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::BaseControls)
