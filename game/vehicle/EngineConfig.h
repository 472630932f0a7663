#pragma once
// EngineConfig: a car's engine settings (per car in the editor; the garage overwrites some).
#include "engine/core/AnimationCurve.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct EngineConfig {
    float MaxMotorTorque = 150.0f;  // total drive torque factor
    // Torque factor against RPM / 1000.
    engine::AnimationCurve MotorTorqueFromRpmCurve;
    float MaxRPM = 7000.0f;
    float MinRPM = 700.0f;  // idle
    // RPM follow rates (per second): revving up under throttle (and toward the cut-off RPM),
    // and otherwise.
    float RPMEngineToRPMWheelsFast = 15.0f;
    float RPMEngineToRPMWheelsSlow = 4.0f;
    float SpeedLimit = 0.0f;  // m/s, 0 = none
    float CutOffRPM = 6800.0f;
    float TargetCutOffRPM = 6400.0f;
    float CutOffTime = 0.1f;
    bool EnableTurbo = false;
    float TurboIncreaseSpeed = 3.0f;
    float TurboDecreaseSpeed = 10.0f;
    float TurboAdditionalTorque = 0.2f;
    bool EnableBoost = false;
    float BoostAmount = 2.0f;  // seconds of boost in a full reserve
    float BoostAdditionalPower = 1.0f;
    float ProbabilityBackfire = 0.2f;
    float RPMToNextGear = 6500.0f;
    float RPMToPrevGearDiff = 500.0f;

    static void Reflect(engine::RecordBuilder<EngineConfig>& r);
};

}  // namespace Vexa
