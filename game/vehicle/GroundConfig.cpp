/*
 * Names the fields of a surface record for reflection, so that GroundDetection's Configs can be
 * described as data.
 */
#include "game/vehicle/GroundConfig.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/vehicle/GroundType.h"

namespace Vexa {

// A field added to the struct must be listed here too, or reflection will not know it.
void GroundConfig::Reflect(engine::RecordBuilder<GroundConfig>& r) {
    r.Field("Caption", &GroundConfig::Caption)
        .Field("GroundType", &GroundConfig::GroundType)
        .Field("IdleParticles", &GroundConfig::IdleParticles)
        .Field("SlipParticles", &GroundConfig::SlipParticles)
        .Field("TemperatureDependent", &GroundConfig::TemperatureDependent)
        .Field("SpeedDependent", &GroundConfig::SpeedDependent)
        .Field("WheelStiffness", &GroundConfig::WheelStiffness);
}

}  // namespace Vexa
