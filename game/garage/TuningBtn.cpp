/*
 * Hands the player's car to the tuning screen on a click. Without a GameController the car passed
 * is null, and StartTuning answers that with a warning and stays closed.
 */
#include "game/garage/TuningBtn.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/garage/TuningManager.h"
#include "game/vehicle/GameController.h"

void TuningBtn::Reflect(engine::TypeBuilder<TuningBtn>& t) {
    t.Method("OnClick_StartTuning", &TuningBtn::OnClick_StartTuning);
}

ENGINE_REGISTER(TuningBtn)

void TuningBtn::OnClick_StartTuning() {
    if (!TuningManager::Instance) {
        engine::Log::Error("TuningManager.Instance is NULL please add prefab to the scene");
        return;
    }
    auto* gc = Vexa::GameController::Instance.Get();
    TuningManager::Instance->StartTuning(gc ? gc->PlayerCar1() : nullptr);
}
