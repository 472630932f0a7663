#pragma once
// GroundConfig: what one surface does to a tyre: its grip, and the particles and sound the
// presentation shows for it.
#include <string>

#include "engine/core/Ref.h"
#include "game/vehicle/GroundType.h"

namespace engine {
class ParticleSystem;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

struct GroundConfig {
    std::string Caption;  // editor label
    Vexa::GroundType GroundType = Vexa::GroundType::Default;
    engine::Ref<engine::ParticleSystem> IdleParticles;  // a tyre rolling here; optional
    engine::Ref<engine::ParticleSystem> SlipParticles;  // a tyre slipping here; optional
    bool TemperatureDependent = false;  // particle amount follows the tyre temperature
    bool SpeedDependent = false;        // particle amount follows the speed
    float WheelStiffness = 0.0f;        // grip factor of tyres on this surface

    static void Reflect(engine::RecordBuilder<GroundConfig>& r);
};

}  // namespace Vexa
