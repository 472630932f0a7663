/*
 * Turns collision impulses into lost health and, when none is left, into a wreck and a score.
 * OnCollisionEnter passes the impulse size and the first contact to TakeHit, which either leaves
 * the prop standing or destroys it; SpawnHitEffect serves both outcomes and reads the health
 * already reduced.
 */
#include "game/modes/DestructableHealth.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/physics/Collision.h"
#include "game/modes/ChaosManager.h"

void DestructableHealth::Reflect(engine::TypeBuilder<DestructableHealth>& t) {
    t.Field("health", &DestructableHealth::health)
        .Field("damageVFXThreshold", &DestructableHealth::damageVFXThreshold)
        .Field("DamageTemplate", &DestructableHealth::DamageTemplate)
        .Field("DestroyedTemplate", &DestructableHealth::DestroyedTemplate);
}

void DestructableHealth::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Vec3* point =
        collision.contactCount() > 0 ? &collision.contacts().front().point : nullptr;
    TakeHit(collision.impulse().Magnitude(), point);
}

void DestructableHealth::TakeHit(float impulse, const engine::Vec3* point) {
    // Once destroyed (also at exactly 0 health) a second hit in the same step does nothing.
    if (destroyed || health < 0.0f) return;
    // An impulse of 6000 costs 120, taking 1000 to 880 and showing the effect at the default
    // threshold of 100; 5000 costs exactly 100 and shows none.
    const float a = impulse / 50.0f;
    health -= a;
    if (health > 0.0f) {
        if (a > damageVFXThreshold && point) SpawnHitEffect(*point);
        return;
    }
    destroyed = true;
    if (ChaosManager* chaos = ChaosManager::Instance.Get()) {
        // The default threshold of 100 scores 300; the cast drops any fraction.
        chaos->IncreaseChaos(static_cast<int>(damageVFXThreshold * 3.0f));
        chaos->CountDestroyed();
    }
    if (point) SpawnHitEffect(*point);
    engine::Transform* tr = transform();
    if (DestroyedTemplate)
        engine::Instantiate(DestroyedTemplate.Get(), tr->position(), tr->rotation(), tr->parent());
    engine::Object::Destroy(gameObject());
}

void DestructableHealth::SpawnHitEffect(const engine::Vec3& point) {
    if (!DamageTemplate) return;
    engine::GameObject* fx = engine::Instantiate(DamageTemplate.Get(), point + engine::Vec3::Up(),
                                                 engine::Quat(), transform()->parent());
    if (!fx) return;
    // Only a blow that overshoots zero gets the bigger effect; ending at exactly 0 keeps the
    // normal size.
    if (health < 0.0f) fx->transform()->SetLocalScale(fx->transform()->localScale() * 1.9f);
    engine::Object::Destroy(fx, 2.0f);
}

ENGINE_REGISTER(DestructableHealth)
