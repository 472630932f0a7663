#pragma once
// The AI drivers' tuning: the record every driver reads, the race and drift drivers' own
// records, and the data assets that carry them (shared by many cars, read only).
#include "engine/core/Asset.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct BaseAIConfig {
    float MaxSpeed = 80.0f;  // m/s, upper bound of the target speed
    float MinSpeed = 6.0f;
    float SetSteerAngleMultiplayer = 2.0f;
    float OffsetToTargetPoint = 5.0f;  // metres ahead of the progress point
    float SpeedFactorToTargetPoint = 0.5f;
    float OffsetTurnPrediction = 11.0f;
    float SpeedFactorToTurnPrediction = 0.6f;
    float LookAngleSppedFactor = 30.0f;  // degrees
    float ReverseWaitTime = 2.0f;
    float ReverseTime = 2.0f;
    float BetweenReverseTimeForReset = 6.0f;
    static void Reflect(engine::RecordBuilder<BaseAIConfig>& r);
};

struct RaceAIConfig {
    float Aggressiveness = 0.5f;
    float ObstacleHitDistance = 15.0f;
    float HitPointHeight = 0.5f;
    float ChangeHorizontalOffsetSpeed = 3.0f;
    float OffsetForMainHitPoints = 0.7f;
    float OffsetForMainHitDirections = 0.8f;
    float OffsetForAdditionalHitPoints = 1.2f;
    float MainHitDellayTime = 0.4f;
    float AdditionalHitDellayTime = 0.6f;
    static void Reflect(engine::RecordBuilder<RaceAIConfig>& r);
};

struct DriftAIConfig {
    float ObstacleHitDistance = 15.0f;
    float HitPointHeight = 0.5f;
    float HitDellayTime = 0.5f;
    // The held-slide rule (off by default): before each bend the driver slows to EntrySpeed,
    // yanks the handbrake at full lock for HandBrakeSeconds, then holds SlideAngle on the
    // throttle with the front wheels on its line until the bend ends.
    bool HoldSlide = false;
    float BendLookDistance = 14.0f;   // m ahead of the progress point where a bend is looked for
    float BendTurnDegrees = 30.0f;    // path heading change over that distance that makes a bend
    float EntrySpeed = 14.0f;         // m/s
    float HandBrakeSeconds = 0.45f;   // at most
    float EntryRelease = 1.0f;        // share of SlideAngle at which the handbrake lets go
    float SlideAngle = 35.0f;         // degrees between the car's heading and its velocity
    float SlideThrottle = 0.55f;      // throttle at the wanted angle
    float SlideThrottleGain = 0.03f;  // throttle per degree short of the wanted angle
    float SlideSpeed = 8.5f;          // m/s the slide is held at
    float SlideSpeedGain = 0.1f;      // throttle per m/s short of it
    float CounterSteer = 1.0f;        // share of the slide angle steered against it
    float SlideSteerGain = 1.0f;      // steer degrees per degree short of the wanted angle
    float LineSteerGain = 2.0f;       // steer degrees per metre outside the line
    static void Reflect(engine::RecordBuilder<DriftAIConfig>& r);
};

class BaseAIConfigAsset : public engine::Asset {
    ENGINE_TYPE(BaseAIConfigAsset, engine::Asset)
    Vexa::BaseAIConfig AIConfig;
};

class RaceAIConfigAsset : public BaseAIConfigAsset {
    ENGINE_TYPE(RaceAIConfigAsset, Vexa::BaseAIConfigAsset)
    Vexa::RaceAIConfig RaceAIConfig;
};

class DriftAIConfigAsset : public BaseAIConfigAsset {
    ENGINE_TYPE(DriftAIConfigAsset, Vexa::BaseAIConfigAsset)
    Vexa::DriftAIConfig DriftAIConfig;
};

}  // namespace Vexa
