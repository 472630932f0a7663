/*
 * Sorts a car's lamps into groups and switches them on commands, brake changes and gear changes.
 * Steady groups go through SetGroup, which walks the chain of lightings and raises
 * OnSetActiveLight on each one. Indicators go through TurnsEnable, where each lighting in the
 * chain keeps its own state and its own blink coroutine. Collect fills the groups once, on
 * whichever comes first of Start, Update, a headlight toggle or an indicator command.
 */
#include "game/presentation/CarLighting.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/presentation/LightObject.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

void CarLighting::Reflect(engine::TypeBuilder<CarLighting>& t) {
    t.Field("TurnsSwitchHalfRepeatTime", &CarLighting::TurnsSwitchHalfRepeatTime)
        .Field("MainLights", &CarLighting::MainLights)
        .Field("LeftTurnLights", &CarLighting::LeftTurnLights)
        .Field("RightTurnLights", &CarLighting::RightTurnLights)
        .Field("BrakeLights", &CarLighting::BrakeLights)
        .Field("ReverseLights", &CarLighting::ReverseLights);
}

// The list is rebuilt for each command, so a change of AdditionalLighting counts from the next
// command on. This lighting comes first. If A points to B and B back to A, the result is A, B;
// without the check the walk would not end.
std::vector<CarLighting*> CarLighting::Chain() {
    std::vector<CarLighting*> chain;
    for (CarLighting* l = this; l; l = l->AdditionalLighting.Get()) {
        if (std::find(chain.begin(), chain.end(), l) != chain.end()) break;  // a cycle
        chain.push_back(l);
    }
    return chain;
}

void CarLighting::Collect() {
    // The search runs once, so lamps added to the car afterwards do not join a group.
    if (collected_) return;
    collected_ = true;
    // The lamps of the whole car: this lighting may sit on the car's root or below it.
    CarController* car = GetComponentInParent<CarController>(true);
    engine::GameObject* root = car ? car->gameObject() : gameObject();
    for (LightObject* lamp : root->GetComponentsInChildren<LightObject>()) {
        Group* group = nullptr;
        switch (lamp->CarLightType) {
            case CarLightType::Main:
                group = &MainLights;
                break;
            case CarLightType::Brake:
                group = &BrakeLights;
                break;
            case CarLightType::TurnLeft:
                group = &LeftTurnLights;
                break;
            case CarLightType::TurnRight:
                group = &RightTurnLights;
                break;
            case CarLightType::Reverse:
                group = &ReverseLights;
                break;
            // Lamps of this type join no group; the hazard lights use both indicator groups
            // instead.
            case CarLightType::Alarm:
                break;
        }
        // The groups may already hold lamps set by the designer. Those stay, and the check keeps a
        // lamp from being listed and switched twice.
        if (group && std::none_of(group->begin(), group->end(),
                                  [lamp](const auto& r) { return r.Get() == lamp; }))
            group->push_back(lamp);
    }
    for (Group* g : {&MainLights, &ReverseLights, &BrakeLights, &LeftTurnLights, &RightTurnLights})
        for (auto& lamp : *g)
            if (lamp) lamp->TryInitSoftSwitch();
    if (car) SetCar(car);
}

void CarLighting::Start() {
    Collect();
}

void CarLighting::OnDestroy() {
    // Going away: only let go of the car, switch nothing.
    if (CarController* car = car_.Get(); car && gearSubscription_ >= 0)
        car->OnChangeGearAction.Remove(gearSubscription_);
    gearSubscription_ = -1;
    car_ = nullptr;
}

void CarLighting::SetCar(CarController* car) {
    // The old handler is removed before car_ changes, because the subscription number belongs to
    // the previous car. Passing the same car again therefore does not double the handler, and null
    // only lets go. A subscription of -1 means there is none.
    if (CarController* previous = car_.Get(); previous && gearSubscription_ >= 0) {
        previous->OnChangeGearAction.Remove(gearSubscription_);
        SetActiveReverse(false);
    }
    gearSubscription_ = -1;
    car_ = car;
    if (car)
        gearSubscription_ =
            car->OnChangeGearAction.Add([this](int gear) { SetActiveReverse(gear < 0); }, this);
}

void CarLighting::Update() {
    Collect();
    const bool braking = car_ && car_->CurrentBrake() > 0.0f;
    // Lamps are switched only when braking changes. A lighting without a car sees no change, so it
    // does not overwrite the brake lights passed down to it from the front of the chain.
    if (braking != inBrake_) {
        inBrake_ = braking;
        SetActiveBrake(braking);
    }
}

void CarLighting::SetGroup(Group& group, CarLightType type, bool value) {
    for (CarLighting* l : Chain()) {
        // The group argument belongs to this lighting only; for the others the matching group is
        // found by type. Types other than Main and Brake end up at ReverseLights, so call this
        // with the three steady types only.
        Group& g = l == this                     ? group
                   : type == CarLightType::Main  ? l->MainLights
                   : type == CarLightType::Brake ? l->BrakeLights
                                                 : l->ReverseLights;
        for (auto& lamp : g)
            if (lamp) lamp->Switch(value, false);
        l->OnSetActiveLight.Invoke(type, value);
    }
}

void CarLighting::SetActiveMainLights(bool value) {
    SetGroup(MainLights, CarLightType::Main, value);
}
void CarLighting::SetActiveBrake(bool value) {
    SetGroup(BrakeLights, CarLightType::Brake, value);
}
void CarLighting::SetActiveReverse(bool value) {
    SetGroup(ReverseLights, CarLightType::Reverse, value);
}

void CarLighting::SwitchMainLights() {
    // Collecting first matters: before it the group may still be empty, and the toggle would be
    // dropped.
    Collect();
    if (MainLights.empty()) return;
    mainLightsIsOn_ = !mainLightsIsOn_;
    SetActiveMainLights(mainLightsIsOn_);
}

void CarLighting::SetLights(CarLightType type, bool value) {
    // Main, brake and reverse lamps are switched steadily. The other types become an indicator
    // state, so that they blink and replace one another.
    switch (type) {
        case CarLightType::Main:
            SetActiveMainLights(value);
            break;
        case CarLightType::Brake:
            SetActiveBrake(value);
            break;
        case CarLightType::Reverse:
            SetActiveReverse(value);
            break;
        case CarLightType::TurnLeft:
            TurnsEnable(value ? TurnsStates::Left : TurnsStates::Off);
            break;
        case CarLightType::TurnRight:
            TurnsEnable(value ? TurnsStates::Right : TurnsStates::Off);
            break;
        case CarLightType::Alarm:
            TurnsEnable(value ? TurnsStates::Alarm : TurnsStates::Off);
            break;
    }
}

void CarLighting::SwithOffAllLights() {
    // SetActiveMainLights does not touch this flag. If it stayed true, the next SwitchMainLights
    // would switch the lamps off again instead of on.
    for (CarLighting* l : Chain()) l->mainLightsIsOn_ = false;
    SetActiveMainLights(false);
    SetActiveBrake(false);
    SetActiveReverse(false);
    TurnsEnable(TurnsStates::Off);
}

void CarLighting::TurnsEnable(TurnsStates state) {
    for (CarLighting* l : Chain()) l->SetTurns(state);
}

namespace {

// Off also maps to Alarm, so callers must rule it out first, as SetTurns does.
CarLightType TypeOf(TurnsStates s) {
    return s == TurnsStates::Left    ? CarLightType::TurnLeft
           : s == TurnsStates::Right ? CarLightType::TurnRight
                                     : CarLightType::Alarm;
}

}  // namespace

void CarLighting::SetTurns(TurnsStates state) {
    Collect();
    // The blink may be stopped in its lit half, so the old lamps are switched off while
    // activeTurns_ still lists them.
    if (blink_) StopCoroutine(blink_);
    blink_ = {};
    for (auto& lamp : activeTurns_)
        if (lamp) lamp->Switch(false, false);
    activeTurns_.clear();
    // Asking for Left while Left is on ends at Off and reports TurnLeft as false. Off while
    // already off reports nothing.
    if (state == currentTurnsState_) {
        if (state != TurnsStates::Off) OnSetActiveLight.Invoke(TypeOf(state), false);
        currentTurnsState_ = TurnsStates::Off;
        return;
    }
    currentTurnsState_ = state;
    if (state == TurnsStates::Off) return;
    if (state == TurnsStates::Alarm) {
        activeTurns_ = LeftTurnLights;
        activeTurns_.insert(activeTurns_.end(), RightTurnLights.begin(), RightTurnLights.end());
    } else {
        activeTurns_ = state == TurnsStates::Left ? LeftTurnLights : RightTurnLights;
    }
    OnSetActiveLight.Invoke(TypeOf(state), true);
    if (gameObject()->activeInHierarchy() && enabled()) blink_ = StartCoroutine(Blink(state));
}

// The loop has no exit of its own; SetTurns ends it through blink_. The lamp loops finish before
// each wait, so activeTurns_ can be replaced between them. With the default 0.5 a full cycle takes
// one second, starting lit.
engine::Routine CarLighting::Blink(TurnsStates) {
    for (;;) {
        for (auto& lamp : activeTurns_)
            if (lamp) lamp->Switch(true, false);
        co_await engine::WaitForSeconds{TurnsSwitchHalfRepeatTime};
        for (auto& lamp : activeTurns_)
            if (lamp) lamp->Switch(false, false);
        co_await engine::WaitForSeconds{TurnsSwitchHalfRepeatTime};
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarLighting)
