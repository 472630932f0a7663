/*
 * Corrects engine and gearbox numbers in place, so the driving code can calculate with them
 * without checking again. Each number goes through one helper that compares it with its allowed
 * range and writes back and logs only a changed value. Fallbacks come mostly from
 * default-constructed configs. The maximum RPM has to be corrected before the idle RPM, because it
 * bounds it.
 */
#include "game/vehicle/CarSettingsCheck.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/vehicle/EngineConfig.h"
#include "game/vehicle/GearboxConfig.h"

namespace Vexa {

namespace {

using engine::Mathf;

// Non-finite -> fallback; below min -> min; above max -> max; each change logged once.
void Range(float& v, const std::string& owner, const char* field, float fallback, float min,
           float max = Mathf::Infinity) {
    const float fixed = Mathf::Usable(v, fallback, min, max);
    // A value that is not a number never equals itself, so it always gets past this test and is
    // replaced.
    if (fixed == v) return;
    engine::Log::Error("CarController '{}': {} = {} cannot be driven, using {}", owner, field, v,
                       fixed);
    v = fixed;
}

}  // namespace

void CheckCarSettings(EngineConfig& e, GearboxConfig& g, const std::string& owner) {
    // Fresh configs supply the fallbacks, so a changed default in the structs carries over here.
    const EngineConfig de;
    const GearboxConfig dg;
    const float inf = Mathf::Infinity;

    Range(e.MaxMotorTorque, owner, "Engine.MaxMotorTorque", de.MaxMotorTorque, 0.0f);
    // Must come before MinRPM, which uses the corrected value as its upper bound. With a maximum
    // of 500, an idle of 700 becomes 500, and the default idle is capped the same way so that the
    // fallback fits too.
    Range(e.MaxRPM, owner, "Engine.MaxRPM", de.MaxRPM, 1.0f);
    // Idle is the lower clamp of the target RPM and the maximum its upper one.
    Range(e.MinRPM, owner, "Engine.MinRPM", Mathf::Min(de.MinRPM, e.MaxRPM), 0.0f, e.MaxRPM);
    Range(e.RPMEngineToRPMWheelsFast, owner, "Engine.RPMEngineToRPMWheelsFast",
          de.RPMEngineToRPMWheelsFast, 0.0f);
    Range(e.RPMEngineToRPMWheelsSlow, owner, "Engine.RPMEngineToRPMWheelsSlow",
          de.RPMEngineToRPMWheelsSlow, 0.0f);
    // A lower bound of minus infinity replaces only non-finite values. A negative limit passes,
    // and SpeedLimitFactor reads it as no limit.
    Range(e.SpeedLimit, owner, "Engine.SpeedLimit", de.SpeedLimit, -inf);
    Range(e.CutOffRPM, owner, "Engine.CutOffRPM", de.CutOffRPM, -inf);
    Range(e.TargetCutOffRPM, owner, "Engine.TargetCutOffRPM", de.TargetCutOffRPM, -inf);
    Range(e.CutOffTime, owner, "Engine.CutOffTime", de.CutOffTime, 0.0f);
    Range(e.TurboIncreaseSpeed, owner, "Engine.TurboIncreaseSpeed", de.TurboIncreaseSpeed, -inf);
    Range(e.TurboDecreaseSpeed, owner, "Engine.TurboDecreaseSpeed", de.TurboDecreaseSpeed, -inf);
    Range(e.TurboAdditionalTorque, owner, "Engine.TurboAdditionalTorque", de.TurboAdditionalTorque,
          -inf);
    Range(e.BoostAmount, owner, "Engine.BoostAmount", de.BoostAmount, 0.0f);
    Range(e.BoostAdditionalPower, owner, "Engine.BoostAdditionalPower", de.BoostAdditionalPower,
          -inf);
    Range(e.ProbabilityBackfire, owner, "Engine.ProbabilityBackfire", de.ProbabilityBackfire, -inf);
    Range(e.RPMToNextGear, owner, "Engine.RPMToNextGear", de.RPMToNextGear, -inf);
    Range(e.RPMToPrevGearDiff, owner, "Engine.RPMToPrevGearDiff", de.RPMToPrevGearDiff, -inf);

    // Zero is accepted for both shift times; only negative or non-finite ones are changed.
    Range(g.ChangeUpGearTime, owner, "Gearbox.ChangeUpGearTime", dg.ChangeUpGearTime, 0.0f);
    Range(g.ChangeDownGearTime, owner, "Gearbox.ChangeDownGearTime", dg.ChangeDownGearTime, 0.0f);
    Range(g.MainRatio, owner, "Gearbox.MainRatio", dg.MainRatio, -inf);
    Range(g.ReversGearRatio, owner, "Gearbox.ReversGearRatio", dg.ReversGearRatio, -inf);
    // An empty list is only reported, not filled, and the loop below then does nothing.
    if (g.GearsRatio.empty())
        engine::Log::Warning("CarController '{}': Gearbox.GearsRatio is empty; no forward gear",
                             owner);
    for (size_t i = 0; i < g.GearsRatio.size(); ++i) {
        const std::string field = "Gearbox.GearsRatio[" + std::to_string(i) + "]";
        // No default exists for a single gear, so a non-finite ratio becomes 1. The logged index
        // counts from zero.
        Range(g.GearsRatio[i], owner, field.c_str(), 1.0f, -inf);
    }
}

}  // namespace Vexa
