/*
 * Publishes the pursuer's sight settings by name to the reflection builders: the record lists its
 * values, and the asset holds that record as a single field, which PursuitAIControl copies as a
 * whole in StartUp.
 */
#include "game/ai/PursuitAIConfig.h"

#include "engine/core/Reflect.h"

namespace Vexa {

void PursuitAIConfig::Reflect(engine::RecordBuilder<PursuitAIConfig>& r) {
    r.Field("ObstacleHitMask", &PursuitAIConfig::ObstacleHitMask)
        .Field("HitPointHeight", &PursuitAIConfig::HitPointHeight)
        .Field("VisibilityArea", &PursuitAIConfig::VisibilityArea)
        .Field("VisibilityAreaIgnoreObstacle", &PursuitAIConfig::VisibilityAreaIgnoreObstacle)
        .Field("HitDellayTime", &PursuitAIConfig::HitDellayTime);
}

void PursuitAIConfigAsset::Reflect(engine::TypeBuilder<PursuitAIConfigAsset>& t) {
    t.Field("PursuitAIConfig", &PursuitAIConfigAsset::PursuitAIConfig);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PursuitAIConfigAsset)
