#pragma once
// CarLighting: the lamps of a car. For now it holds the indicator state the driver switches
// (left, right, hazard, off) and the headlight toggle; the lamps themselves (LightObject)
// and their blinking come with the vehicle lights.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Vexa {

enum class CarLightType {
    Main = 0,
    Brake = 1,
    TurnLeft = 2,
    TurnRight = 3,
    Reverse = 4,
    Alarm = 5
};
enum class TurnsStates { Off = 0, Left = 1, Right = 2, Alarm = 3 };

class CarLighting : public engine::Behaviour {
    ENGINE_TYPE(CarLighting, engine::Behaviour)

    float TurnsSwitchHalfRepeatTime = 0.5f;
    // Raised when a group is switched.
    engine::Action<CarLightType, bool> OnSetActiveLight;

    // A second lighting (a hitched trailer) that repeats every command.
    engine::Ref<CarLighting> AdditionalLighting;

    // Toggles the headlights when the car has any (none until lamps exist).
    void SwitchMainLights();
    // Headlights and indicators off (a trailer being unhitched).
    void SwithOffAllLights();
    // Starts the indicator for `state`; the state already on goes back to Off.
    void TurnsEnable(TurnsStates state);

    TurnsStates CurrentTurnsState() const { return currentTurnsState_; }
    bool MainLightsIsOn() const { return mainLightsIsOn_; }

private:
    void SetTurns(TurnsStates state);

    int mainLightCount_ = 0;
    bool mainLightsIsOn_ = false;
    TurnsStates currentTurnsState_ = TurnsStates::Off;
};

}  // namespace Vexa
