/*
 * Forwards a car's damage reports to the chaos manager as points. Start subscribes, and
 * Unsubscribe undoes that on removal or destruction.
 */
#include "game/modes/CarDemolitionScore.h"

#include "engine/core/Reflect.h"
#include "game/damage/DamageData.h"
#include "game/damage/VehicleDamageController.h"
#include "game/modes/ChaosManager.h"

void CarDemolitionScore::Reflect(engine::TypeBuilder<CarDemolitionScore>&) {}

void CarDemolitionScore::Start() {
    auto* damage = GetComponentInChildren<Vexa::VehicleDamageController>(true);
    if (!damage) return;  // a car without damage scores no demolition
    damage_ = damage;
    // Registered with `this` as owner, the key by which Unsubscribe removes the callback before
    // the captured pointer goes stale.
    damage->OnDamageAction.Add([this](const Vexa::DamageData& dd) { OnDamage(dd); }, this);
}

void CarDemolitionScore::OnDamage(const Vexa::DamageData& dd) {
    // Without a chaos manager the report is dropped.
    if (ChaosManager* chaos = ChaosManager::Instance.Get())
        chaos->IncreaseChaos(ChaosManager::DamagePoints(dd.DamageForce.Magnitude()));
}

void CarDemolitionScore::Unsubscribe() {
    if (damage_) damage_->OnDamageAction.RemoveOwner(this);
    // Clearing the reference makes a repeated Unsubscribe harmless, as when OnDestroy follows
    // RemoveDamageSys.
    damage_ = nullptr;
}

void CarDemolitionScore::RemoveDamageSys() {
    Unsubscribe();
    engine::Object::Destroy(this);
}

ENGINE_REGISTER(CarDemolitionScore)
