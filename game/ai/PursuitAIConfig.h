#pragma once
// The pursuer's sight: how far it sees without a ray, how long its sight ray is, how often it
// casts one and what the ray can hit. Carried by a PursuitAIConfigAsset.
#include "game/ai/AIConfigAssets.h"

namespace Vexa {

struct PursuitAIConfig {
    int ObstacleHitMask = 179457;                // layers 0, 8, 10, 11, 12, 13, 15 and 17
    float HitPointHeight = 0.5f;                 // metres above the car's position
    float VisibilityArea = 150.0f;               // metres, length of the sight ray
    float VisibilityAreaIgnoreObstacle = 30.0f;  // metres, seen without a ray
    float HitDellayTime = 5.0f;                  // seconds between sight rays
    static void Reflect(engine::RecordBuilder<PursuitAIConfig>& r);
};

class PursuitAIConfigAsset : public BaseAIConfigAsset {
    ENGINE_TYPE(PursuitAIConfigAsset, Vexa::BaseAIConfigAsset)
    Vexa::PursuitAIConfig PursuitAIConfig;
};

}  // namespace Vexa
