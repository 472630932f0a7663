/*
 * Prepares a dummy's bodies and joints at Start, and emits particles when its limbs are struck. A
 * figure with `stick` set gets at most one joint to the body under it and skips the rest of the
 * setup. Otherwise Start registers with the VFXManager, makes the bodies heavier, and gives each
 * jointed limb a breakable hold and a HitSplatter. Each HitSplatter then works alone, turning
 * collision impulses into particle counts.
 */
#include "game/world/Ragdoll.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/world/VFXManager.h"

void Ragdoll::Reflect(engine::TypeBuilder<Ragdoll>& t) {
    t.Field("stick", &Ragdoll::stick);
}

void Ragdoll::Start() {
    if (stick) {
        auto colliders = GetComponentsInChildren<engine::Collider>();
        // The figure's own colliders are switched off so the downward ray can't hit them; they
        // must come back on whether or not anything was found.
        for (auto* c : colliders) c->SetEnabled(false);
        engine::RaycastHit hit;
        // The ray starts 1 m above the origin and is 1 m long, so it reaches down just to the
        // origin's height.
        const engine::Vec3 from = transform()->position() + engine::Vec3(0.0f, 1.0f, 0.0f);
        if (engine::Physics::Raycast(from, engine::Vec3(0.0f, -1.0f, 0.0f), hit, 1.0f) &&
            hit.rigidbody) {
            auto* joint = gameObject()->AddComponent<engine::FixedJoint>();
            joint->connectedBody = hit.rigidbody;
            joint->breakForce = 5000.0f;
            joint->breakTorque = 5000.0f;
        }
        for (auto* c : colliders) c->SetEnabled(true);
        return;
    }
    if (VFXManager* vfx = VFXManager::Instance.Get()) vfx->AddRagdoll(this);
    for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetMass(body->mass() * 50.0f);
        auto* limb = body->GetComponent<engine::CharacterJoint>();
        // A body without a character joint only gets the extra mass.
        if (!limb) continue;
        auto* hold = body->gameObject()->AddComponent<engine::FixedJoint>();
        // The hold ties the limb to the same body as its character joint and keeps it stiff. Once
        // the hold breaks, the character joint still connects the limb, now free to swing;
        // IsBroken looks for that state.
        hold->connectedBody = limb->connectedBody;
        hold->breakForce = 1000.0f;
        hold->breakTorque = 1000.0f;
        body->gameObject()->AddComponent<HitSplatter>()->impactToSpaltter = 50;
    }
}

void Ragdoll::OnDestroy() {
    if (VFXManager* vfx = VFXManager::Instance.Get()) vfx->RemoveRagdoll(this);
}

void Ragdoll::SetNewViolenceLevel(int level) {
    // Level 0 hides the whole dummy; any other level shows it.
    gameObject()->SetActive(level != 0);
}

bool Ragdoll::IsBroken() const {
    // A limb joint that broke is gone: a character-jointed limb without its fixed hold.
    for (auto* limb : GetComponentsInChildren<engine::CharacterJoint>(true))
        if (!limb->GetComponent<engine::FixedJoint>()) return true;
    return false;
}

void HitSplatter::Reflect(engine::TypeBuilder<HitSplatter>& t) {
    t.Field("impactToSpaltter", &HitSplatter::impactToSpaltter);
}

void HitSplatter::Start() {
    ResourceManager* resources = ResourceManager::Instance.Get();
    if (!resources || !resources->BloodSplatterPS) return;
    // Parented to the limb, so the effect moves with it.
    engine::GameObject* fx =
        engine::Instantiate(resources->BloodSplatterPS.Get(), transform()->position(),
                            transform()->rotation(), transform());
    if (fx) particleSys = fx->GetComponentInChildren<engine::ParticleSystem>(true);
}

int HitSplatter::SplatterFor(float impulse, int level, int threshold) {
    if (impulse < static_cast<float>(threshold) || level < 2) return 0;
    const float a = std::pow(5.0f * impulse + 5.0f, 0.4f);
    // An impulse of 50 gives a = 255^0.4, about 9.18, and a base of 4 after the cast. Level 2
    // emits 4; level 3 emits 40, as the factor of ten applies to the truncated base.
    const int base = static_cast<int>(a * std::sqrt(a / 10.0f) * 0.5f);
    return level >= 3 ? 10 * base : base;
}

void HitSplatter::OnCollisionEnter(const engine::Collision& collision) {
    if (!particleSys) return;
    const VFXManager* vfx = VFXManager::Instance.Get();
    // Without a VFXManager the count is worked out as for level 3.
    const int n = SplatterFor(collision.impulse().Magnitude(), vfx ? vfx->ViolenceLevel : 3,
                              impactToSpaltter);
    if (n <= 0) return;
    particleSys->Emit(n);
    emitted_ += n;
}

ENGINE_REGISTER(Ragdoll)
ENGINE_REGISTER(HitSplatter)
