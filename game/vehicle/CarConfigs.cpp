/*
 * Registers the fields of the engine, steering and gearbox records under string names with the
 * reflection builder. Each entry pairs a name with a member pointer, so a field without an entry
 * here stays unknown to the builder. CarController holds one record of each kind, and its Awake
 * derives the per-wheel torque, the starting boost and the gear table from them.
 */
#include "engine/core/Reflect.h"
#include "game/vehicle/EngineConfig.h"
#include "game/vehicle/GearboxConfig.h"
#include "game/vehicle/SteerConfig.h"

namespace Vexa {

// MaxMotorTorque is the total for the car: CarController::Awake shares it among the drive wheels,
// so 400 with two of them gives 200 each. MinRPM is also the value that the engine start sequence
// climbs to.
void EngineConfig::Reflect(engine::RecordBuilder<EngineConfig>& r) {
    r.Field("MaxMotorTorque", &EngineConfig::MaxMotorTorque)
        .Field("MotorTorqueFromRpmCurve", &EngineConfig::MotorTorqueFromRpmCurve)
        .Field("MaxRPM", &EngineConfig::MaxRPM)
        .Field("MinRPM", &EngineConfig::MinRPM)
        .Field("RPMEngineToRPMWheelsFast", &EngineConfig::RPMEngineToRPMWheelsFast)
        .Field("RPMEngineToRPMWheelsSlow", &EngineConfig::RPMEngineToRPMWheelsSlow)
        .Field("SpeedLimit", &EngineConfig::SpeedLimit)
        .Field("CutOffRPM", &EngineConfig::CutOffRPM)
        .Field("TargetCutOffRPM", &EngineConfig::TargetCutOffRPM)
        .Field("CutOffTime", &EngineConfig::CutOffTime)
        .Field("EnableTurbo", &EngineConfig::EnableTurbo)
        .Field("TurboIncreaseSpeed", &EngineConfig::TurboIncreaseSpeed)
        .Field("TurboDecreaseSpeed", &EngineConfig::TurboDecreaseSpeed)
        .Field("TurboAdditionalTorque", &EngineConfig::TurboAdditionalTorque)
        .Field("EnableBoost", &EngineConfig::EnableBoost)
        .Field("BoostAmount", &EngineConfig::BoostAmount)
        .Field("BoostAdditionalPower", &EngineConfig::BoostAdditionalPower)
        .Field("ProbabilityBackfire", &EngineConfig::ProbabilityBackfire)
        .Field("RPMToNextGear", &EngineConfig::RPMToNextGear)
        .Field("RPMToPrevGearDiff", &EngineConfig::RPMToPrevGearDiff);
}

void SteerConfig::Reflect(engine::RecordBuilder<SteerConfig>& r) {
    // The string is the field's name for the reflection; renaming only the member leaves that name
    // as it was.
    r.Field("MaxSteerAngle", &SteerConfig::MaxSteerAngle)
        .Field("EnableSteerLimit", &SteerConfig::EnableSteerLimit)
        .Field("SteerLimitCurve", &SteerConfig::SteerLimitCurve)
        .Field("SteerChangeSpeedToVelocity", &SteerConfig::SteerChangeSpeedToVelocity)
        .Field("SteerChangeSpeedFromVelocity", &SteerConfig::SteerChangeSpeedFromVelocity)
        .Field("MaxVelocityAngleForHelp", &SteerConfig::MaxVelocityAngleForHelp)
        .Field("MinSpeedForHelp", &SteerConfig::MinSpeedForHelp)
        .Field("HelpDriftIntensity", &SteerConfig::HelpDriftIntensity)
        .Field("HandBrakeAngularHelpCurve", &SteerConfig::HandBrakeAngularHelpCurve)
        .Field("DriftResistanceCurve", &SteerConfig::DriftResistanceCurve)
        .Field("MaxSpeedForMaxAngularHelp", &SteerConfig::MaxSpeedForMaxAngularHelp)
        .Field("DriftLimitAngle", &SteerConfig::DriftLimitAngle)
        .Field("ABS", &SteerConfig::ABS)
        .Field("TCS", &SteerConfig::TCS);
}

// Ratios are meant to be positive: CarController::BuildGears multiplies each by MainRatio and
// negates only the reverse one, so 3.0 with a MainRatio of 4.0 becomes -12.0 in reverse. The two
// change times load ChangeGearTimer, which blocks further shifts while it is above zero.
void GearboxConfig::Reflect(engine::RecordBuilder<GearboxConfig>& r) {
    r.Field("ChangeUpGearTime", &GearboxConfig::ChangeUpGearTime)
        .Field("ChangeDownGearTime", &GearboxConfig::ChangeDownGearTime)
        .Field("AutomaticGearBox", &GearboxConfig::AutomaticGearBox)
        .Field("GearsRatio", &GearboxConfig::GearsRatio)
        .Field("MainRatio", &GearboxConfig::MainRatio)
        .Field("HasRGear", &GearboxConfig::HasRGear)
        .Field("ReversGearRatio", &GearboxConfig::ReversGearRatio);
}

}  // namespace Vexa
