/*
 * Stateless formulas for particle amounts, particle sizes and smoke levels; the one running value,
 * the streak remainder, belongs to the caller.
 */
#include "game/presentation/EffectsMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Vexa::EffectsMath {

float WheelParticleFactor(float r, bool temperatureDependent, float temperature,
                          bool speedDependent, float vehicleSpeed, float wheelSurfaceSpeed) {
    const float temperatureFactor = temperatureDependent ? temperature : 1.0f;
    const float speedFactor =
        speedDependent ? engine::Mathf::Clamp01(std::max(vehicleSpeed, wheelSurfaceSpeed) / 30.0f)
                       : 1.0f;
    return r * temperatureFactor * speedFactor;
}

float ParticleStartSize(float k, float designerSize) {
    return designerSize * std::max(k, 1.0f / 3.0f);
}

SmokeLevels EngineSmoke(float h) {
    return {h > 0.5f && h <= 0.75f, h <= 0.5f, h <= 0.25f};
}

int StreakParticles(float speed, float emitRate, float& carried) {
    // Written as a negated comparison so that a NaN speed also emits nothing and leaves the
    // remainder untouched.
    if (!(speed > 25.0f)) return 0;
    // At speed 81 and emitRate 0.1 a step adds 2.7: 2 particles go out and 0.7 is carried, so the
    // next step reaches 3.4 and emits 3.
    carried += std::pow(speed, 0.75f) * emitRate;
    const float whole = std::floor(carried);
    carried -= whole;
    return static_cast<int>(whole);
}

}  // namespace Vexa::EffectsMath
