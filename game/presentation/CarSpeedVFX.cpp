/*
 * Emits speed streaks during physics steps and, in LateUpdate, moves the emitter onto the player's
 * body. Both stay idle until SetPlayer has supplied a body, and in a component that is not the
 * current Instance.
 */
#include "game/presentation/CarSpeedVFX.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/presentation/EffectsMath.h"

void CarSpeedVFX::Reflect(engine::TypeBuilder<CarSpeedVFX>& t) {
    t.Field("PS", &CarSpeedVFX::PS).Field("emitRate", &CarSpeedVFX::emitRate);
}

void CarSpeedVFX::SetPlayer(engine::Rigidbody* playerRB) {
    rb = playerRB;
}

void CarSpeedVFX::FixedUpdate() {
    if (!rb || Instance.Get() != this) return;
    // emitAmount carries the unfinished fraction of a particle between steps, so low rates still
    // add up to whole particles.
    const int n =
        Vexa::EffectsMath::StreakParticles(rb->velocity().Magnitude(), emitRate, emitAmount);
    if (n > 0 && PS) PS->Emit(n);
}

void CarSpeedVFX::LateUpdate() {
    // The streak box rides ahead of the car, turned to its heading.
    if (!rb || !PS || Instance.Get() != this) return;
    engine::Transform* emitter = PS->transform();
    emitter->SetPosition(rb->transform()->position());
    emitter->SetRotation(rb->transform()->rotation());
}

ENGINE_REGISTER(CarSpeedVFX)
