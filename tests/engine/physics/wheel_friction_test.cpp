#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/wheel/WheelFrictionCurve.h"

namespace engine {
namespace {

struct CurveCase {
    std::string name;
    WheelFrictionCurve curve;
};

class FrictionCurveShape : public ::testing::TestWithParam<CurveCase> {};

// Numeric derivative, one-sided towards `side` so it stays inside one piece; the step is a
// small part of that piece's width.
float NumericSlope(const WheelFrictionCurve& c, float s, float side, float width) {
    const float h = 1e-3f * width * side;
    return (c.Evaluate(s + h) - c.Evaluate(s)) / h;
}

TEST_P(FrictionCurveShape, PassesThroughItsDefiningPointsWithFlatEnds) {
    const WheelFrictionCurve& c = GetParam().curve;
    const float k = c.stiffness;
    const float rise = c.extremumSlip, fall = c.asymptoteSlip - c.extremumSlip;
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(c.Evaluate(c.extremumSlip), c.extremumValue * k, 1e-6f);
    EXPECT_NEAR(c.Evaluate(c.asymptoteSlip), c.asymptoteValue * k, 1e-6f);
    for (float beyond : {1.01f, 2.0f, 50.0f})
        EXPECT_NEAR(c.Evaluate(c.asymptoteSlip * beyond), c.asymptoteValue * k, 1e-6f);
    // Zero slope on both sides of the extremum and at the asymptote (a slope of 1 % of the
    // piece's average steepness counts as flat).
    const float riseSteep = c.extremumValue * k / rise;
    const float fallSteep = std::fabs(c.extremumValue - c.asymptoteValue) * k / fall + 1e-3f;
    EXPECT_NEAR(c.Slope(c.extremumSlip), 0.0f, 1e-5f);
    EXPECT_NEAR(NumericSlope(c, c.extremumSlip, -1.0f, rise), 0.0f, 0.01f * riseSteep);
    EXPECT_NEAR(NumericSlope(c, c.extremumSlip, 1.0f, fall), 0.0f, 0.01f * fallSteep);
    EXPECT_NEAR(c.Slope(c.asymptoteSlip), 0.0f, 1e-5f);
    EXPECT_NEAR(NumericSlope(c, c.asymptoteSlip, -1.0f, fall), 0.0f, 0.01f * fallSteep);
    EXPECT_EQ(NumericSlope(c, c.asymptoteSlip, 1.0f, fall), 0.0f);
    // The start slope is what makes the first piece a parabola: 2 * value / slip.
    EXPECT_NEAR(c.Slope(0.0f), 2.0f * riseSteep, 1e-4f * riseSteep);
    EXPECT_NEAR(NumericSlope(c, 0.0f, 1.0f, rise), 2.0f * riseSteep, 0.01f * riseSteep);
    EXPECT_FLOAT_EQ(c.Peak(), std::fmax(c.extremumValue, c.asymptoteValue) * k);
}

TEST_P(FrictionCurveShape, IsEvenInSlipAndMonotoneWithinEachPiece) {
    const WheelFrictionCurve& c = GetParam().curve;
    const float k = c.stiffness;
    struct Piece {
        float from, to, fromValue, toValue;
    };
    const Piece pieces[] = {
        {0.0f, c.extremumSlip, 0.0f, c.extremumValue * k},
        {c.extremumSlip, c.asymptoteSlip, c.extremumValue * k, c.asymptoteValue * k}};
    for (const Piece& p : pieces) {
        const float width = p.to - p.from;
        const float dir = p.toValue >= p.fromValue ? 1.0f : -1.0f;
        const float lo = std::fmin(p.fromValue, p.toValue), hi = std::fmax(p.fromValue, p.toValue);
        float prev = p.fromValue;
        for (int i = 1; i <= 100; ++i) {
            const float s = p.from + width * static_cast<float>(i) / 100.0f;
            const float v = c.Evaluate(s);
            EXPECT_EQ(v, c.Evaluate(-s));
            EXPECT_GE((v - prev) * dir, -1e-6f) << s;  // heads one way only: no overshoot
            EXPECT_GE(v, lo - 1e-6f) << s;
            EXPECT_LE(v, hi + 1e-6f) << s;
            if (i < 100) {  // the analytic slope agrees with the values inside the piece
                const float h = 1e-3f * width;
                const float numeric = (c.Evaluate(s + h) - c.Evaluate(s - h)) / (2.0f * h);
                EXPECT_NEAR(c.Slope(s), numeric, 1e-3f * (hi - lo) / width + 1e-4f) << s;
            }
            prev = v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, FrictionCurveShape,
    ::testing::Values(CurveCase{"roadForward", WheelFrictionCurve::DefaultForward()},
                      CurveCase{"roadSideways", WheelFrictionCurve::DefaultSideways()},
                      CurveCase{"drift", {0.35f, 0.9f, 0.7f, 0.6f, 0.8f}},
                      CurveCase{"risingToAsymptote", {0.1f, 0.5f, 0.3f, 1.2f, 1.0f}},
                      CurveCase{"stiff", {0.02f, 1.5f, 0.06f, 1.1f, 2.5f}}),
    [](const auto& info) { return info.param.name; });

TEST(FrictionCurve, StiffnessScalesEveryValueAndZeroWidthTailIsAStep) {
    WheelFrictionCurve c = WheelFrictionCurve::DefaultSideways();
    WheelFrictionCurve half = c;
    half.stiffness = 0.5f;
    for (float s : {0.05f, 0.2f, 0.33f, 0.5f, 3.0f})
        EXPECT_NEAR(half.Evaluate(s), 0.5f * c.Evaluate(s), 1e-6f);

    // Asymptote at the extremum (allowed after sanitising): no division by a zero span.
    WheelFrictionCurve step{0.3f, 1.0f, 0.3f, 0.6f, 1.0f};
    EXPECT_NEAR(step.Evaluate(0.29f), 1.0f * (0.29f / 0.3f) * (2.0f - 0.29f / 0.3f), 1e-6f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.31f), 0.6f);
    EXPECT_TRUE(std::isfinite(step.Slope(0.3f)));
}

}  // namespace
}  // namespace engine
