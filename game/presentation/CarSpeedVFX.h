#pragma once
// CarSpeedVFX: speed streaks around the player's car. Above 25 m/s it emits streaks at a rate
// that grows with the speed, carrying the fraction of a particle from one physics step to the
// next; the emitter rides with the car. The player template brings one; a scene that has its
// own keeps it (the first one stays the instance, a later one idles).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class CarSpeedVFX : public engine::Behaviour {
    ENGINE_TYPE(CarSpeedVFX, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSpeedVFX, Vexa::InstanceRule::KeepFirst> Instance;
    engine::Ref<engine::Rigidbody> rb;  // the player's car
    engine::Ref<engine::ParticleSystem> PS;
    float emitRate = 0.007f;
    float emitAmount = 0.0f;  // the fraction of a particle carried over

    void SetPlayer(engine::Rigidbody* playerRB);
    void Awake() override { Instance.Claim(this); }
    void OnDestroy() override { Instance.Release(this); }
    void FixedUpdate() override;
    void LateUpdate() override;
};
