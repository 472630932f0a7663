#pragma once
// CarVFX: a car's effects on top of the wheel and impact effects: exhaust puffs under load,
// back-fire and boost flames, and engine smoke that thickens as the engine loses health.
#include <vector>

#include "engine/core/Routine.h"
#include "game/presentation/VehicleVFX.h"

namespace Vexa {

class CarController;
class DamageableObject;

class CarVFX : public VehicleVFX {
    ENGINE_TYPE(CarVFX, Vexa::VehicleVFX)

    std::vector<engine::Ref<engine::ParticleSystem>> ExhaustParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> BackFireParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> BoostParticles;
    engine::Ref<engine::ParticleSystem> EngineHealth75Particles;
    engine::Ref<engine::ParticleSystem> EngineHealth50Particles;
    engine::Ref<engine::ParticleSystem> EngineHealth25Particles;

    // Shows the engine smoke for health fraction h.
    void UpdateEngineSmoke(float h);

    void Update() override;
    void OnDestroy() override;

protected:
    bool SetUp() override;

private:
    engine::Routine StartEngineExhaust(float delay);
    static void EmitEach(std::vector<engine::Ref<engine::ParticleSystem>>& list);

    engine::Ref<CarController> car_;
    engine::Ref<DamageableObject> enginePart_;
    float lastEmitTime_ = 0.0f;
    float emitReload_ = 0.1f;
};

}  // namespace Vexa
