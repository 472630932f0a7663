/*
 * Turns collision impulses into damage and, once health drops below zero, into a single blast.
 * OnCollisionEnter feeds TakeHit, which calls Explode when the health is spent. Explode plays
 * effects and sounds, swaps the material, then gathers the bodies in range and pushes them. The
 * barrel's object is not destroyed; isDead keeps it from reacting again.
 */
#include "game/world/ExplosiveBarrel.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundsManager.h"
#include "game/world/WorldReport.h"

void ExplosiveBarrel::Reflect(engine::TypeBuilder<ExplosiveBarrel>& t) {
    t.Field("health", &ExplosiveBarrel::health)
        .Field("radius", &ExplosiveBarrel::radius)
        .Field("force", &ExplosiveBarrel::force)
        .Field("difused", &ExplosiveBarrel::difused)
        .Field("explosionTemplate", &ExplosiveBarrel::explosionTemplate)
        .Field("explosionFX", &ExplosiveBarrel::explosionFX)
        .Field("maxDepth", &ExplosiveBarrel::maxDepth);
}

void ExplosiveBarrel::Awake() {
    WorldReport::Register();
}

void ExplosiveBarrel::OnCollisionEnter(const engine::Collision& collision) {
    TakeHit(collision.impulse().Magnitude());
}

// Health must go below zero, not just reach it: from 10, hits of 4 and 6 leave 0 and the barrel
// stands, then a hit of 0.1 bursts it. A hit of 0.05 is ignored.
void ExplosiveBarrel::TakeHit(float impulse) {
    if (isDead || impulse < kIgnoredImpulse) return;
    health -= impulse;
    if (health < 0.0f) Explode();
}

void ExplosiveBarrel::Explode() {
    // Set before anything else, so a hit arriving during or after the blast cannot set off a
    // second one.
    isDead = true;
    const engine::Vec3 at = transform()->position();
    if (explosionTemplate)
        if (engine::GameObject* fx =
                engine::Instantiate(explosionTemplate.Get(), at, engine::Quat::Identity()))
            engine::Object::Destroy(fx, 2.0f);
    if (!explosionFX)
        engine::Log::Info("ExplosiveBarrel '{}': no explosion sound", gameObject()->name);
    else if (SoundsManager* sounds = SoundsManager::Instance.Get())
        sounds->PlaySoundOnceAtPosition(explosionFX.Get(), at);
    if (SoundManager* breaks = SoundManager::Instance.Get()) breaks->PlayMetalBreakSound(at);
    if (difused)
        if (auto* renderer = GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterials({difused.Get()});
    // Each body is listed once, however many colliders it has in range; otherwise a car built of
    // four colliders would be pushed four times. The barrel's own body is not filtered out.
    std::vector<engine::Rigidbody*> bodies;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius)) {
        engine::Transform* t = c->transform();
        engine::Rigidbody* body = nullptr;
        // Climbs from the collider's object to the nearest body. With maxDepth 3 that is the
        // object itself and up to three ancestors; a body higher up is missed.
        for (int depth = 0; t && depth <= maxDepth && !body; ++depth, t = t->parent())
            body = t->gameObject()->GetComponent<engine::Rigidbody>();
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end())
            bodies.push_back(body);
    }
    for (engine::Rigidbody* body : bodies)
        body->AddExplosionForce(force, at, radius, 1.0f, engine::ForceMode::VelocityChange);
    thrown_ = static_cast<int>(bodies.size());
}

ENGINE_REGISTER(ExplosiveBarrel)
