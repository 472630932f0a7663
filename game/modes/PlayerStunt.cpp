/*
 * Tells the StuntManager about ground contact and damage, and a StuntTarget about being reached.
 * Start hooks into the car's damage event, FixedUpdate probes the ground, and both paths end in
 * RegisterPlayerCollision. The damage hook is dropped in Unsubscribe, which runs on removal and on
 * destruction.
 */
#include "game/modes/PlayerStunt.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/DamageData.h"
#include "game/damage/VehicleDamageController.h"
#include "game/modes/StuntManager.h"
#include "game/modes/StuntTarget.h"

void PlayerStunt::Reflect(engine::TypeBuilder<PlayerStunt>& t) {
    t.Field("ticksToCheck", &PlayerStunt::ticksToCheck);
}

void PlayerStunt::Start() {
    RB = GetComponent<engine::Rigidbody>();
    auto* damage = GetComponentInChildren<Vexa::VehicleDamageController>(true);
    if (!damage) return;  // a car without damage reports no hits
    damage_ = damage;
    // The callback holds a raw this; passing this as the owner too lets RemoveOwner find it later.
    damage->OnDamageAction.Add([this](const Vexa::DamageData& dd) { OnTakeDagame(dd); }, this);
}

void PlayerStunt::FixedUpdate() {
    // From 5 the count reaches 0 on the fifth step, so four steps in five skip the ray.
    if (--ticksToCheck > 0) return;
    ticksToCheck = 5;
    const engine::Rigidbody* rb = RB.Get();
    if (!rb) return;
    engine::RaycastHit hit;
    // Starting 0.6 above the body, the 2.1 ray reaches 1.5 below it.
    const engine::Vec3 from = rb->position() + engine::Vec3::Up() * 0.6f;
    if (engine::Physics::Raycast(from, engine::Vec3::Down(), hit, 2.1f, kStuntGroundMask))
        if (StuntManager* stunts = StuntManager::Instance.Get()) stunts->RegisterPlayerCollision();
}

void PlayerStunt::OnTakeDagame(const Vexa::DamageData&) {
    engine::Log::Info("OnTakeDagame");
    if (StuntManager* stunts = StuntManager::Instance.Get()) stunts->RegisterPlayerCollision();
}

void PlayerStunt::OnTriggerEnter(engine::Collider& other) {
    if (auto* target = other.GetComponent<StuntTarget>()) target->PlayerEnter();
}

void PlayerStunt::Unsubscribe() {
    if (damage_) damage_->OnDamageAction.RemoveOwner(this);
    // A second call, from OnDestroy after RemoveStuntsSys, then finds nothing to undo.
    damage_ = nullptr;
}

void PlayerStunt::RemoveStuntsSys() {
    Unsubscribe();
    engine::Object::Destroy(this);
}

ENGINE_REGISTER(PlayerStunt)
