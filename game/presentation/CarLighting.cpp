/*
 * Keeps the on/off state of a car's main lights and its turn signals, and announces changes
 * through OnSetActiveLight with a light type and a flag. Turn requests act as toggles and are
 * passed along the AdditionalLighting chain, where each link keeps its own state.
 */
#include "game/presentation/CarLighting.h"

#include "engine/core/Reflect.h"

namespace Vexa {

void CarLighting::Reflect(engine::TypeBuilder<CarLighting>& t) {
    t.Field("TurnsSwitchHalfRepeatTime", &CarLighting::TurnsSwitchHalfRepeatTime);
}

void CarLighting::SwitchMainLights() {
    if (mainLightCount_ == 0) return;
    // The flag flips before the event, so a listener that reads it sees the new state.
    mainLightsIsOn_ = !mainLightsIsOn_;
    OnSetActiveLight.SafeInvoke(CarLightType::Main, mainLightsIsOn_);
}

void CarLighting::SwithOffAllLights() {
    mainLightsIsOn_ = false;
    // The walk ends at an empty link or on coming back to this object.
    for (CarLighting* l = AdditionalLighting.Get(); l && l != this; l = l->AdditionalLighting.Get())
        l->mainLightsIsOn_ = false;
    TurnsEnable(TurnsStates::Off);
}

void CarLighting::TurnsEnable(TurnsStates state) {
    SetTurns(state);
    // The chain of additional lightings (a trailer, its trailer...) follows.
    for (CarLighting* l = AdditionalLighting.Get(); l && l != this; l = l->AdditionalLighting.Get())
        l->SetTurns(state);
}

void CarLighting::SetTurns(TurnsStates state) {
    // Asking for the active signal again switches it off: Left twice sends TurnLeft true, then
    // false.
    if (state == currentTurnsState_) {
        switch (state) {
            case TurnsStates::Left:
                OnSetActiveLight.SafeInvoke(CarLightType::TurnLeft, false);
                break;
            case TurnsStates::Right:
                OnSetActiveLight.SafeInvoke(CarLightType::TurnRight, false);
                break;
            case TurnsStates::Alarm:
                OnSetActiveLight.SafeInvoke(CarLightType::Alarm, false);
                break;
            case TurnsStates::Off:
                break;
        }
        currentTurnsState_ = TurnsStates::Off;
        return;
    }
    currentTurnsState_ = state;
    switch (state) {
        case TurnsStates::Left:
            OnSetActiveLight.SafeInvoke(CarLightType::TurnLeft, true);
            break;
        case TurnsStates::Right:
            OnSetActiveLight.SafeInvoke(CarLightType::TurnRight, true);
            break;
        case TurnsStates::Alarm:
            OnSetActiveLight.SafeInvoke(CarLightType::Alarm, true);
            break;
        case TurnsStates::Off:
            break;
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarLighting)
