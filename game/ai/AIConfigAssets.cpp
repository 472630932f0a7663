/*
 * Binds the AI tuning records and the assets that carry them to the names used by reflection.
 * Three plain records each list their own fields, and each asset class then exposes one record as
 * a single nested field. The race and drift assets both derive from the base asset, so a reference
 * to the base type, such as the one in a spawner slot, can hold any of the three. No values are
 * set here; the defaults are the member initialisers in the header.
 */
#include "game/ai/AIConfigAssets.h"

#include "engine/core/Reflect.h"

namespace Vexa {

// The quoted names are separate from the C++ members, so renaming a member does not rename its
// field. Keep the odd spellings in the strings as they are, since data written under them is
// looked up by that exact text.
void BaseAIConfig::Reflect(engine::RecordBuilder<BaseAIConfig>& r) {
    r.Field("MaxSpeed", &BaseAIConfig::MaxSpeed)
        .Field("MinSpeed", &BaseAIConfig::MinSpeed)
        .Field("SetSteerAngleMultiplayer", &BaseAIConfig::SetSteerAngleMultiplayer)
        .Field("OffsetToTargetPoint", &BaseAIConfig::OffsetToTargetPoint)
        .Field("SpeedFactorToTargetPoint", &BaseAIConfig::SpeedFactorToTargetPoint)
        .Field("OffsetTurnPrediction", &BaseAIConfig::OffsetTurnPrediction)
        .Field("SpeedFactorToTurnPrediction", &BaseAIConfig::SpeedFactorToTurnPrediction)
        .Field("LookAngleSppedFactor", &BaseAIConfig::LookAngleSppedFactor)
        .Field("ReverseWaitTime", &BaseAIConfig::ReverseWaitTime)
        .Field("ReverseTime", &BaseAIConfig::ReverseTime)
        .Field("BetweenReverseTimeForReset", &BaseAIConfig::BetweenReverseTimeForReset);
}

void RaceAIConfig::Reflect(engine::RecordBuilder<RaceAIConfig>& r) {
    r.Field("Aggressiveness", &RaceAIConfig::Aggressiveness)
        .Field("ObstacleHitDistance", &RaceAIConfig::ObstacleHitDistance)
        .Field("HitPointHeight", &RaceAIConfig::HitPointHeight)
        .Field("ChangeHorizontalOffsetSpeed", &RaceAIConfig::ChangeHorizontalOffsetSpeed)
        .Field("OffsetForMainHitPoints", &RaceAIConfig::OffsetForMainHitPoints)
        .Field("OffsetForMainHitDirections", &RaceAIConfig::OffsetForMainHitDirections)
        .Field("OffsetForAdditionalHitPoints", &RaceAIConfig::OffsetForAdditionalHitPoints)
        .Field("MainHitDellayTime", &RaceAIConfig::MainHitDellayTime)
        .Field("AdditionalHitDellayTime", &RaceAIConfig::AdditionalHitDellayTime);
}

// ObstacleHitDistance and HitPointHeight also exist in RaceAIConfig, but the records are
// unrelated: changing one leaves the other alone. HoldSlide is the only bool; the rest are floats.
void DriftAIConfig::Reflect(engine::RecordBuilder<DriftAIConfig>& r) {
    r.Field("ObstacleHitDistance", &DriftAIConfig::ObstacleHitDistance)
        .Field("HitPointHeight", &DriftAIConfig::HitPointHeight)
        .Field("HitDellayTime", &DriftAIConfig::HitDellayTime)
        .Field("HoldSlide", &DriftAIConfig::HoldSlide)
        .Field("BendLookDistance", &DriftAIConfig::BendLookDistance)
        .Field("BendTurnDegrees", &DriftAIConfig::BendTurnDegrees)
        .Field("EntrySpeed", &DriftAIConfig::EntrySpeed)
        .Field("HandBrakeSeconds", &DriftAIConfig::HandBrakeSeconds)
        .Field("EntryRelease", &DriftAIConfig::EntryRelease)
        .Field("SlideAngle", &DriftAIConfig::SlideAngle)
        .Field("SlideThrottle", &DriftAIConfig::SlideThrottle)
        .Field("SlideThrottleGain", &DriftAIConfig::SlideThrottleGain)
        .Field("SlideSpeed", &DriftAIConfig::SlideSpeed)
        .Field("SlideSpeedGain", &DriftAIConfig::SlideSpeedGain)
        .Field("CounterSteer", &DriftAIConfig::CounterSteer)
        .Field("SlideSteerGain", &DriftAIConfig::SlideSteerGain)
        .Field("LineSteerGain", &DriftAIConfig::LineSteerGain);
}

void BaseAIConfigAsset::Reflect(engine::TypeBuilder<BaseAIConfigAsset>& t) {
    t.Field("AIConfig", &BaseAIConfigAsset::AIConfig);
}

// Only the added record is listed, because AIConfig belongs to the base class. The member has the
// same name as its type, so &RaceAIConfigAsset::RaceAIConfig means the member here.
void RaceAIConfigAsset::Reflect(engine::TypeBuilder<RaceAIConfigAsset>& t) {
    t.Field("RaceAIConfig", &RaceAIConfigAsset::RaceAIConfig);
}

// Derives from the base asset, not the race one, so a drift asset carries AIConfig and
// DriftAIConfig but no RaceAIConfig.
void DriftAIConfigAsset::Reflect(engine::TypeBuilder<DriftAIConfigAsset>& t) {
    t.Field("DriftAIConfig", &DriftAIConfigAsset::DriftAIConfig);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::BaseAIConfigAsset)
ENGINE_REGISTER(Vexa::RaceAIConfigAsset)
ENGINE_REGISTER(Vexa::DriftAIConfigAsset)
