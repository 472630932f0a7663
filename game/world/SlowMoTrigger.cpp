/*
 * Asks the time manager to slow down when the player's car enters the volume and to step back when
 * it leaves. Both callbacks identify the car through IsPlayerCar, and IsActive carries the state
 * from the entry to the exit.
 */
#include "game/world/SlowMoTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/world/TimeManager.h"

void SlowMoTrigger::Reflect(engine::TypeBuilder<SlowMoTrigger>& t) {
    t.Field("IsActive", &SlowMoTrigger::IsActive)
        .Field("MaxSearchDepth", &SlowMoTrigger::MaxSearchDepth);
}

Vexa::CarController* SlowMoTrigger::FindCar(engine::Collider& other) const {
    if (MaxSearchDepth < 1) return nullptr;
    // Colliders often sit on child parts, so the search climbs to the root and the nearest car on
    // the way wins.
    for (engine::Transform* t = other.transform(); t; t = t->parent()) {
        if (auto* car = t->gameObject()->GetComponent<Vexa::CarController>()) return car;
    }
    return nullptr;
}

bool SlowMoTrigger::IsPlayerCar(engine::Collider& other) const {
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    const Vexa::CarController* car = FindCar(other);
    // Without a game controller no car counts as the player's.
    return car && controller && car == controller->PlayerCar1();
}

void SlowMoTrigger::OnTriggerEnter(engine::Collider& other) {
    // Once active, further colliders of the same car entering the volume cannot slow time by
    // another step.
    if (IsActive || !IsPlayerCar(other)) return;
    IsActive = true;
    TimeManager* manager = TimeManager::Instance.Get();
    if (manager && manager->IsInRealtime()) manager->SlowMoTriggerActivate();
}

void SlowMoTrigger::OnTriggerExit(engine::Collider& other) {
    if (!IsActive || !IsPlayerCar(other)) return;
    IsActive = false;
    if (TimeManager* manager = TimeManager::Instance.Get()) manager->SlowMoTriggerRevert();
}

ENGINE_REGISTER(SlowMoTrigger)
