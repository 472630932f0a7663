#pragma once
// DestructableHealth: a solid prop that wears down under hits (|impulse| / 50 per hit). A strong
// hit shows a hit effect; at 0 health the prop is replaced by its wreck and scores chaos points
// (three times the effect threshold). A destroyed prop takes no more hits.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Template;
}

class DestructableHealth : public engine::Behaviour {
    ENGINE_TYPE(DestructableHealth, engine::Behaviour)

    float health = 1000.0f;
    float damageVFXThreshold = 100.0f;
    engine::Ref<engine::Template> DamageTemplate;
    engine::Ref<engine::Template> DestroyedTemplate;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // One hit of `impulse` magnitude; `point` is where the effect shows (none without contacts).
    void TakeHit(float impulse, const engine::Vec3* point);
    bool IsDestroyed() const { return destroyed; }

private:
    void SpawnHitEffect(const engine::Vec3& point);
    bool destroyed = false;
};
