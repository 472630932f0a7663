/*
 * Plays a car's exhaust, back-fire, boost and engine smoke particles. SetUp subscribes to the car
 * and its engine part, so back-fire, starting exhaust and smoke follow events, while Update polls
 * load and boost for the steady emission. OnDestroy removes the subscriptions from both objects.
 */
#include "game/presentation/CarVFX.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/damage/DamageableObject.h"
#include "game/presentation/EffectsMath.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

void CarVFX::Reflect(engine::TypeBuilder<CarVFX>& t) {
    t.Field("ExhaustParticles", &CarVFX::ExhaustParticles)
        .Field("BackFireParticles", &CarVFX::BackFireParticles)
        .Field("BoostParticles", &CarVFX::BoostParticles)
        .Field("EngineHealth75Particles", &CarVFX::EngineHealth75Particles)
        .Field("EngineHealth50Particles", &CarVFX::EngineHealth50Particles)
        .Field("EngineHealth25Particles", &CarVFX::EngineHealth25Particles);
}

bool CarVFX::SetUp() {
    if (!VehicleVFX::SetUp()) return false;
    car_ = dynamic_cast<CarController*>(Vehicle());
    CarController* car = car_.Get();
    if (!car) {
        engine::Log::Error("[{}] CarVFX without CarController in parent", gameObject()->name);
        SetEnabled(false);
        return false;
    }
    // Smoke starts hidden whatever the engine's health is; the first health change decides which
    // levels show.
    for (auto* smoke : {EngineHealth75Particles.Get(), EngineHealth50Particles.Get(),
                        EngineHealth25Particles.Get()})
        if (smoke) smoke->gameObject()->SetActive(false);
    if (DamageableObject* engine = car->EngineDamageableObject.Get()) {
        enginePart_ = engine;
        engine->OnChangeHealthAction.Add(
            [this](float) {
                if (enginePart_) UpdateEngineSmoke(enginePart_->HealthPercent());
            },
            this);
    }
    car->BackFireAction.Add([this] { EmitEach(BackFireParticles); }, this);
    car->OnStartEngineAction.Add(
        [this](float delay) {
            // The routine runs on this component, so it is started only while the component is
            // enabled and its object active.
            if (!ExhaustParticles.empty() && gameObject()->activeInHierarchy() && enabled())
                StartCoroutine(StartEngineExhaust(delay));
        },
        this);
    return true;
}

void CarVFX::OnDestroy() {
    if (CarController* car = car_.Get()) {
        car->BackFireAction.RemoveOwner(this);
        car->OnStartEngineAction.RemoveOwner(this);
    }
    if (DamageableObject* engine = enginePart_.Get())
        engine->OnChangeHealthAction.RemoveOwner(this);
    VehicleVFX::OnDestroy();
}

// Emits one particle from each system in the list and skips empty entries.
void CarVFX::EmitEach(std::vector<engine::Ref<engine::ParticleSystem>>& list) {
    for (auto& ps : list)
        if (ps) ps->Emit(1);
}

void CarVFX::UpdateEngineSmoke(float h) {
    const EffectsMath::SmokeLevels levels = EffectsMath::EngineSmoke(h);
    auto show = [](engine::ParticleSystem* ps, bool on) {
        // Touches the object only when its state differs, so smoke that is already showing is not
        // activated again at each health change.
        if (ps && ps->gameObject()->activeSelf() != on) ps->gameObject()->SetActive(on);
    };
    show(EngineHealth75Particles.Get(), levels.smoke75);
    show(EngineHealth50Particles.Get(), levels.smoke50);
    show(EngineHealth25Particles.Get(), levels.smoke25);
}

void CarVFX::Update() {
    VehicleVFX::Update();
    CarController* car = car_.Get();
    if (!car) return;
    const float now = engine::Time::time();
    // One timer gates both exhaust and boost. It is checked before either, so both can emit in the
    // same update, and it restarts only when something was due, so the first puff after a quiet
    // spell comes without delay.
    if (now - lastEmitTime_ <= emitReload_) return;
    if (!ExhaustParticles.empty() && car->EngineLoad() >= 0.1f) {
        EmitEach(ExhaustParticles);
        lastEmitTime_ = now;
    }
    if (car->InBoost() && car->CurrentAcceleration() > 0.0f) {
        EmitEach(BoostParticles);
        lastEmitTime_ = now;
    }
}

// Waits through the first half of the start delay, then emits on each frame of the second half.
// For a delay of 2 seconds that is one second of waiting and one of exhaust. The reload gap in
// Update does not apply here, and a delay of 0 emits nothing.
engine::Routine CarVFX::StartEngineExhaust(float delay) {
    co_await engine::WaitForSeconds{delay * 0.5f};
    const float end = engine::Time::time() + delay * 0.5f;
    while (engine::Time::time() < end) {
        EmitEach(ExhaustParticles);
        co_await engine::NextFrame{};
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarVFX)
