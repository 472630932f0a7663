/*
 * Runs wheel settings through Sanitize, which repairs them in place, and checks both the resulting
 * values and what was logged. Each BadCase supplies a function that spoils default settings and a
 * predicate that accepts the repair. The value Sanitize returns is the state between steps: zero
 * after good data, non-zero after a repair, and handing it to the next call keeps a lasting fault
 * from being logged again. A separate test covers good data, which has to come through unchanged
 * with nothing logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/wheel/WheelSettings.h"

namespace engine {
namespace {

using wheel::Sanitize;
using wheel::WheelSettings;

// NaN compares false with every number, so a plain test such as v < minimum lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool AllFinite(const WheelSettings& s) {
    const float values[] = {s.radius,
                            s.mass,
                            s.dampingRate,
                            s.suspensionDistance,
                            s.forceAppPointDistance,
                            s.center.x,
                            s.center.y,
                            s.center.z,
                            s.spring.spring,
                            s.spring.damper,
                            s.spring.targetPosition,
                            s.forwardFriction.extremumSlip,
                            s.forwardFriction.asymptoteSlip,
                            s.sidewaysFriction.extremumSlip,
                            s.sidewaysFriction.stiffness,
                            s.motorTorque,
                            s.brakeTorque,
                            s.steerAngle};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A case should spoil exactly one thing, because the test expects a single error in total. spoil
// is run on two fresh settings objects, so it must give the same result each time.
struct BadCase {
    std::string name;
    std::function<void(WheelSettings&)> spoil;
    std::string field;  // named in the log line
    std::function<bool(const WheelSettings&)> repaired;
};

class WheelSettingsRepair : public ::testing::TestWithParam<BadCase> {};

TEST_P(WheelSettingsRepair, LogsOnceAndClampsToSomethingUsable) {
    const BadCase& c = GetParam();
    LogCapture log;
    // The EXPECT macros carry on after a failure, so echo is switched back on at the end. An
    // ASSERT would return early and leave it off.
    Log::SetEcho(false);
    WheelSettings s;
    c.spoil(s);
    // Zero means nothing has been reported yet, so this first call must log.
    uint64_t reported = Sanitize(s, 0, "FrontLeft");
    EXPECT_NE(reported, 0u);
    EXPECT_TRUE(AllFinite(s));
    EXPECT_TRUE(c.repaired(s));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.field), 1);
    EXPECT_TRUE(log.Contains("FrontLeft"));
    // The same bad data next step is fixed again but not reported again.
    WheelSettings again;
    c.spoil(again);
    reported = Sanitize(again, reported, "FrontLeft");
    EXPECT_TRUE(c.repaired(again));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Once good, the report is re-armed.
    WheelSettings good;
    // The zero returned here, passed to the next call, would make a returning fault log again.
    EXPECT_EQ(Sanitize(good, reported, "FrontLeft"), 0u);
    Log::SetEcho(true);
}

// Repairs take two forms: out-of-range values go to the nearest limit (a target of 1.5 becomes 1,
// a brake torque of -100 becomes 0), while NaN and infinity get a fixed value (35000 for the
// spring, 0 for the motor). The last lambda names the tests, so case names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    BadData, WheelSettingsRepair,
    ::testing::Values(
        BadCase{"zeroRadius", [](WheelSettings& s) { s.radius = 0.0f; }, "radius",
                [](const WheelSettings& s) { return s.radius >= wheel::kMinRadius; }},
        BadCase{"zeroMass", [](WheelSettings& s) { s.mass = 0.0f; }, "mass",
                [](const WheelSettings& s) { return s.Inertia() > 0.0f; }},
        BadCase{"zeroExtremumSlip", [](WheelSettings& s) { s.forwardFriction.extremumSlip = 0; },
                "forwardFriction.extremumSlip",
                [](const WheelSettings& s) {
                    // The curve starts with slope 2 * value / slip, so evaluating at zero shows
                    // that the repaired slip no longer divides by zero.
                    return s.forwardFriction.extremumSlip > 0.0f &&
                           std::isfinite(s.forwardFriction.Evaluate(0.0f)) &&
                           std::isfinite(s.forwardFriction.Slope(0.0f));
                }},
        BadCase{"negativeTravel", [](WheelSettings& s) { s.suspensionDistance = -0.2f; },
                "suspensionDistance",
                [](const WheelSettings& s) { return s.suspensionDistance >= wheel::kMinTravel; }},
        BadCase{"nanSpring", [](WheelSettings& s) { s.spring.spring = kNaN; },
                "suspensionSpring.spring",
                [](const WheelSettings& s) { return s.spring.spring == 35000.0f; }},
        BadCase{"nanCenter",
                [](WheelSettings& s) {
                    // One bad component resets the whole vector: the finite 1 in z is dropped too.
                    s.center = {0.0f, kNaN, 1.0f};
                },
                "center", [](const WheelSettings& s) { return s.center == Vec3(); }},
        BadCase{"infiniteMotor",
                [](WheelSettings& s) { s.motorTorque = std::numeric_limits<float>::infinity(); },
                "motorTorque", [](const WheelSettings& s) { return s.motorTorque == 0.0f; }},
        BadCase{"negativeBrake", [](WheelSettings& s) { s.brakeTorque = -100.0f; }, "brakeTorque",
                [](const WheelSettings& s) { return s.brakeTorque == 0.0f; }},
        BadCase{"asymptoteBeforeExtremum",
                [](WheelSettings& s) { s.sidewaysFriction.asymptoteSlip = 0.1f; },
                "sidewaysFriction.asymptoteSlip",
                [](const WheelSettings& s) {
                    // Equal slips are accepted, since the curve then steps straight to its
                    // asymptote value.
                    return s.sidewaysFriction.asymptoteSlip >= s.sidewaysFriction.extremumSlip;
                }},
        BadCase{"targetBeyondTravel", [](WheelSettings& s) { s.spring.targetPosition = 1.5f; },
                "targetPosition",
                [](const WheelSettings& s) { return s.spring.targetPosition == 1.0f; }}),
    [](const auto& info) { return info.param.name; });

TEST(WheelSettings, GoodDataPassesUntouchedAndSilently) {
    LogCapture log;
    WheelSettings s;
    s.radius = 0.34f;
    s.forwardFriction = {0.3f, 1.1f, 0.6f, 0.7f, 0.9f};
    s.motorTorque = -450.0f;  // reversing is fine
    s.steerAngle = -30.0f;
    // Copied before the call because Sanitize edits its argument.
    const WheelSettings before = s;
    EXPECT_EQ(Sanitize(s, 0, "w"), 0u);
    EXPECT_EQ(s.radius, before.radius);
    EXPECT_EQ(s.forwardFriction.asymptoteValue, before.forwardFriction.asymptoteValue);
    EXPECT_EQ(s.motorTorque, before.motorTorque);
    // No level filter here, so a captured warning would fail this as well as an error.
    EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace engine
