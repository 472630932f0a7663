/*
 * Carries the on-screen wheel's result into the car input. Init gives the same input to the base
 * class and the wheel and binds the pedal buttons; from then on Update copies the wheel's computed
 * value once per call.
 */
#include "game/controls/SteerWheelControls.h"

#include "engine/core/Reflect.h"
#include "game/ExecutionOrder.h"
#include "game/controls/ButtonCustom.h"
#include "game/controls/SteerWheelUI.h"
#include "game/vehicle/CarControllerInput.h"

namespace Vexa::UI {

void SteerWheelControls::Reflect(engine::TypeBuilder<SteerWheelControls>& t) {
    t.Field("SteerWheelUI", &SteerWheelControls::SteerWheel)
        .Field("AccelerationBtn", &SteerWheelControls::AccelerationBtn)
        .Field("BrakeReverseBtn", &SteerWheelControls::BrakeReverseBtn)
        .Field("HandBrakeBtn", &SteerWheelControls::HandBrakeBtn)
        .Field("BoostBtn", &SteerWheelControls::BoostBtn)
        .ExecutionOrder(order::kTouchSteeringCopy);
}

void SteerWheelControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    if (SteerWheelUI* wheel = SteerWheel.Get()) wheel->Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
}

// The wheel computes HorizontalControl in its own Update, which has a different execution order
// from this copy. With no input or no wheel, TargetHorizontal is left as it was.
void SteerWheelControls::Update() {
    CarControllerInput* input = UserInput();
    const SteerWheelUI* wheel = SteerWheel.Get();
    if (input && wheel) input->TargetHorizontal = wheel->HorizontalControl();
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::SteerWheelControls)
