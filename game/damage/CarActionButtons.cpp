/*
 * Runs the car buttons' actions on whatever the GameController offers at the moment of the click.
 * Each handler skips its action when the target is missing but still sends the ad ping.
 */
#include "game/damage/CarActionButtons.h"

#include "engine/core/Reflect.h"
#include "game/damage/BreakScreenAds.h"
#include "game/modes/RaceController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

namespace {

// Looked up on every click rather than stored, because the player's car can change; callers must
// handle null.
Vexa::CarController* PlayerCar() {
    const Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    return gc ? gc->PlayerCar1() : nullptr;
}

// Checked once, from Start, so a RaceController that appears later does not hide the button.
// ResetCarBtn does not call this and stays available in races.
void HideInRace(engine::GameObject* go) {
    if (RaceController::Instance.Get()) go->SetActive(false);
}

}  // namespace

void RestoreCarBtn::Reflect(engine::TypeBuilder<RestoreCarBtn>& t) {
    t.Method("RestoreCar", &RestoreCarBtn::RestoreCar);
}

void RestoreCarBtn::Start() {
    HideInRace(gameObject());
}

void RestoreCarBtn::RestoreCar() {
    // The break screen's repair passes true here instead.
    if (Vexa::CarController* car = PlayerCar()) car->RestoreVehicle(false);
    breakads::PingPopAd();
}

void ResetCarBtn::Reflect(engine::TypeBuilder<ResetCarBtn>& t) {
    t.Method("ResetCar", &ResetCarBtn::ResetCar);
}

void ResetCarBtn::ResetCar() {
    if (Vexa::CarController* car = PlayerCar()) car->ResetVehicle();
    breakads::PingPopAd();
}

void SetNextCarBtn::Reflect(engine::TypeBuilder<SetNextCarBtn>& t) {
    t.Method("SetNextCar", &SetNextCarBtn::SetNextCar);
}

void SetNextCarBtn::Start() {
    HideInRace(gameObject());
}

void SetNextCarBtn::SetNextCar() {
    if (Vexa::GameController* gc = Vexa::GameController::Instance.Get()) gc->SetNextCar();
    breakads::PingPopAd();
}

ENGINE_REGISTER(RestoreCarBtn)
ENGINE_REGISTER(ResetCarBtn)
ENGINE_REGISTER(SetNextCarBtn)
