#pragma once
// SteerConfig: a car's steering, drift assistance, ABS and traction control settings.
#include "engine/core/AnimationCurve.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct SteerConfig {
    float MaxSteerAngle = 25.0f;
    bool EnableSteerLimit = true;
    // Steer factor against CurrentSpeed (m/s).
    engine::AnimationCurve SteerLimitCurve;
    // Steer rate (deg/s) against |VelocityAngle - CurrentSteerAngle|: toward the velocity
    // direction (or without assistance), and away from it with assistance on.
    engine::AnimationCurve SteerChangeSpeedToVelocity;
    engine::AnimationCurve SteerChangeSpeedFromVelocity;
    float MaxVelocityAngleForHelp = 120.0f;
    float MinSpeedForHelp = 1.5f;
    float HelpDriftIntensity = 0.8f;
    engine::AnimationCurve HandBrakeAngularHelpCurve;
    engine::AnimationCurve DriftResistanceCurve;
    float MaxSpeedForMaxAngularHelp = 20.0f;
    float DriftLimitAngle = 0.0f;  // 0 = off
    float ABS = 0.0f;              // 0 = off
    float TCS = 0.0f;              // 0 = off

    static void Reflect(engine::RecordBuilder<SteerConfig>& r);
};

}  // namespace Vexa
