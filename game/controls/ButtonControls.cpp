/*
 * Wires a scheme that steers by two buttons and has no update of its own: after Init, the
 * callbacks made by the base class do all the writing to the input record.
 */
#include "game/controls/ButtonControls.h"

#include "engine/core/Reflect.h"
#include "game/controls/ButtonCustom.h"

namespace Vexa::UI {

void ButtonControls::Reflect(engine::TypeBuilder<ButtonControls>& t) {
    t.Field("AccelerationBtn", &ButtonControls::AccelerationBtn)
        .Field("BrakeReverseBtn", &ButtonControls::BrakeReverseBtn)
        .Field("LeftSteerBtn", &ButtonControls::LeftSteerBtn)
        .Field("RightSteerBtn", &ButtonControls::RightSteerBtn)
        .Field("HandBrakeBtn", &ButtonControls::HandBrakeBtn)
        .Field("BoostBtn", &ButtonControls::BoostBtn);
}

void ButtonControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
    // The raw steering; the input's own slew makes it gradual.
    BindSteer(LeftSteerBtn.Get(), -1.0f);
    // Negative is left and positive is right, the same -1 to 1 range that the other schemes write
    // to TargetHorizontal.
    BindSteer(RightSteerBtn.Get(), 1.0f);
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::ButtonControls)
