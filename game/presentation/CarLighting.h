#pragma once
// CarLighting: the lamps of a car. Collects the car's lamps by group, switches the brake
// lights from the car's braking and the reverse lights from its gear, toggles the headlights,
// blinks the indicators and the hazard lights, and passes every command on to a hitched
// trailer's lighting (and its trailer's, down the chain).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/presentation/CarLightTypes.h"

namespace Vexa {

class CarController;
class LightObject;

class CarLighting : public engine::Behaviour {
    ENGINE_TYPE(CarLighting, engine::Behaviour)

    float TurnsSwitchHalfRepeatTime = 0.5f;
    std::vector<engine::Ref<LightObject>> MainLights;
    std::vector<engine::Ref<LightObject>> LeftTurnLights;
    std::vector<engine::Ref<LightObject>> RightTurnLights;
    std::vector<engine::Ref<LightObject>> BrakeLights;
    std::vector<engine::Ref<LightObject>> ReverseLights;
    // Raised when a group is switched.
    engine::Action<CarLightType, bool> OnSetActiveLight;

    // A second lighting (a hitched trailer) that repeats every command.
    engine::Ref<CarLighting> AdditionalLighting;

    CarController* Car() const { return car_.Get(); }
    // Unsubscribes from the previous car (its reverse lights go off) and follows this one's gear.
    void SetCar(CarController* car);

    void SetActiveMainLights(bool value);
    void SetActiveBrake(bool value);
    void SetActiveReverse(bool value);
    // Toggles the headlights when the car has any.
    void SwitchMainLights();
    // Starts the indicator for `state`; the state already on goes back to Off.
    void TurnsEnable(TurnsStates state);
    void SetLights(CarLightType type, bool value);
    // Headlights, brake and reverse lights and indicators off (a trailer being unhitched).
    void SwithOffAllLights();

    TurnsStates CurrentTurnsState() const { return currentTurnsState_; }
    bool MainLightsIsOn() const { return mainLightsIsOn_; }
    bool InBrake() const { return inBrake_; }
    const std::vector<engine::Ref<LightObject>>& ActiveTurns() const { return activeTurns_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Group = std::vector<engine::Ref<LightObject>>;
    // This lighting and its additional lightings down the chain, each once.
    std::vector<CarLighting*> Chain();
    void SetGroup(Group& group, CarLightType type, bool value);
    void SetTurns(TurnsStates state);
    engine::Routine Blink(TurnsStates state);
    void Collect();

    bool collected_ = false;
    engine::Ref<CarController> car_;
    int gearSubscription_ = -1;
    bool inBrake_ = false;
    bool mainLightsIsOn_ = false;
    engine::RoutineHandle blink_;
    std::vector<engine::Ref<LightObject>> activeTurns_;
    TurnsStates currentTurnsState_ = TurnsStates::Off;
};

}  // namespace Vexa
