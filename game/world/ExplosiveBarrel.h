#pragma once
// ExplosiveBarrel: takes the impulses of the hits it gets off its health and bursts when it is
// spent, throwing every body around it away.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Material;
class Template;
}  // namespace engine

class ExplosiveBarrel : public engine::Behaviour {
    ENGINE_TYPE(ExplosiveBarrel, engine::Behaviour)

public:
    static constexpr float kIgnoredImpulse = 0.1f;
    float health = 10.0f;
    float radius = 5.0f;
    float force = 50.0f;
    engine::Ref<engine::Material> difused;
    engine::Ref<engine::Template> explosionTemplate;
    engine::Ref<engine::AudioClip> explosionFX;
    bool isDead = false;
    int maxDepth = 3;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // One hit of `impulse` (N s); the barrel bursts once its health is below 0.
    void TakeHit(float impulse);
    int BodiesThrown() const { return thrown_; }

private:
    void Explode();
    int thrown_ = 0;
};
