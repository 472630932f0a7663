// The shared driving rules and the race and drift drivers' decisions, as plain functions.
#include <gtest/gtest.h>

#include "game/ai/AIDrivingRules.h"
#include "game/ai/DriftAIControl.h"
#include "game/ai/RaceAIControl.h"

namespace {

namespace rules = Vexa::AIDrivingRules;
using engine::Vec3;
using Vexa::DriftAIControl;
using Vexa::RaceAIControl;

// The angle comes from x and z alone. A height of 5 or -3 leaves the 45 degrees unchanged, and a
// point straight above gives 0. Positive means right, negative left. A point directly behind reads
// +180, not -180, and the zero vector must give a plain 0, not NaN.
TEST(AIDrivingRules, AngleToAPointIsSignedAboutTheVertical) {
    struct Case {
        Vec3 point;
        float angle;
    };
    // +Z is forward and +X is right, so (10, 5, 10) has equal parts of both and gives 45, while
    // (10, 0, 0) gives 90.
    for (const Case& c : {Case{{0, 0, 10}, 0.0f}, Case{{10, 5, 10}, 45.0f},
                          Case{{-10, -3, 10}, -45.0f}, Case{{10, 0, 0}, 90.0f},
                          Case{{0, 0, -10}, 180.0f}, Case{{0, 7, 0}, 0.0f}, Case{{}, 0.0f}})
        EXPECT_NEAR(rules::AngleToLocalPoint(c.point), c.angle, 1e-3f)
            << c.point.x << " " << c.point.y << " " << c.point.z;
}

// The result is angle / steer angle * gain, clamped to -1..1. 5 / 25 * 2 gives 0.4, while 40 / 25
// * 2 = 3.2 is cut to 1. The sign of the angle carries through, so left stays negative.
TEST(AIDrivingRules, SteeringScalesByTheSteerAngleAndClamps) {
    EXPECT_FLOAT_EQ(rules::Steering(5.0f, 25.0f, 2.0f), 0.4f);
    EXPECT_FLOAT_EQ(rules::Steering(-5.0f, 25.0f, 2.0f), -0.4f);
    EXPECT_FLOAT_EQ(rules::Steering(40.0f, 25.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(rules::Steering(-90.0f, 25.0f, 2.0f), -1.0f);
    EXPECT_FLOAT_EQ(rules::Steering(10.0f, 0.0f, 2.0f), 0.0f);  // no steering to scale by
}

// The factor matches |1 - |angle| / look angle|, capped at 1. With a look angle of 30, 15 and 45
// both give 0.5, 60 is back at 1, and 120 would give 3 without the cap. Left and right turns count
// alike.
TEST(AIDrivingRules, CornerFactorFallsToZeroAtTheLookAngleAndRisesAgain) {
    struct Case {
        float angle, factor;
    };
    for (const Case& c : {Case{0, 1}, Case{15, 0.5f}, Case{-15, 0.5f}, Case{30, 0}, Case{45, 0.5f},
                          Case{60, 1}, Case{120, 1}})
        EXPECT_NEAR(rules::CornerSpeedFactor(c.angle, 30.0f), c.factor, 1e-5f) << c.angle;
}

// The first argument is the wanted speed, the second the current one. While the car moves, the
// value is wanted / current - 1, clamped to -1..1: 15 / 10 - 1 = 0.5 is throttle, 5 / 10 - 1 =
// -0.5 is braking.
TEST(AIDrivingRules, SpeedControlHasAValueAtAStandstill) {
    EXPECT_FLOAT_EQ(rules::SpeedControl(20.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(rules::SpeedControl(15.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(rules::SpeedControl(5.0f, 10.0f), -0.5f);
    EXPECT_FLOAT_EQ(rules::SpeedControl(0.0f, 10.0f), -1.0f);
    // Standing still: any wanted speed is full throttle, none is full brake (not 0/0).
    EXPECT_FLOAT_EQ(rules::SpeedControl(12.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(rules::SpeedControl(0.0f, 0.0f), -1.0f);
    EXPECT_FLOAT_EQ(rules::SpeedRatio(0.0f, 0.0f), -1.0f);
    EXPECT_FLOAT_EQ(rules::SpeedRatio(30.0f, 10.0f), 2.0f);  // unclamped
}

// Layer numbers wrap modulo 32, negatives included: 33 lands on bit 1, and -1 and -33 both on bit
// 31. Shifting an int by a negative count or by 32 and more is undefined in C++, so the number has
// to be reduced before the shift.
TEST(AIDrivingRules, DetectionMaskIsOneBitForAnyLayerNumber) {
    struct Case {
        int layer;
        unsigned bit;
    };
    // Compared as unsigned because layer 31 sets the sign bit of a 32-bit int.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{31, 31}, Case{32, 0}, Case{33, 1},
                          Case{-1, 31}, Case{-32, 0}, Case{-33, 31}})
        EXPECT_EQ(static_cast<unsigned>(rules::DetectionMask(c.layer)), 1u << c.bit) << c.layer;
}

// Offsets are signed: right of the line is positive, left negative. The zone widths go in as
// positive numbers, so a full move left comes back as -L.
TEST(RaceAIDecisions, WantedOffsetFollowsTheRays) {
    using Rays = RaceAIControl::RayReport;
    // Unequal widths, so an answer that took the wrong side's zone would fail by value and not
    // only by sign.
    const float L = 3.0f, R = 4.0f;
    struct Case {
        const char* what;
        Rays rays;
        float current, wanted;
    };
    Rays both;
    both.frontLeft = both.frontRight = true;
    both.frontLeftDistance = 4.0f;
    both.frontRightDistance = 9.0f;
    // Only the two distances are swapped, so the change of side from the case above can come from
    // nothing else.
    Rays bothRightNearer = both;
    bothRightNearer.frontLeftDistance = 9.0f;
    bothRightNearer.frontRightDistance = 4.0f;
    Rays left;
    left.frontLeft = true;
    Rays right;
    right.frontRight = true;
    Rays centre;
    centre.frontCentre = true;
    Rays clear;
    Rays leftFlankBlocked;
    // A blocked flank matters only for the way back: from +2 the line lies to the left, so a car
    // on the left rear holds the offset at 2 where the clear case returns 0.
    leftFlankBlocked.rearLeftClear = false;
    Rays rightFlankBlocked;
    rightFlankBlocked.rearRightClear = false;
    for (const Case& c : {
             Case{"both front, left nearer: pass right", both, 0.0f, R},
             Case{"both front, right nearer: pass left", bothRightNearer, 0.0f, -L},
             Case{"front left: shift right", left, -1.0f, R},
             Case{"front right: shift left", right, 2.0f, -L},
             Case{"centre, already right: keep right", centre, 0.5f, R},
             Case{"centre, on the line: go left", centre, 0.0f, -L},
             Case{"clear: back to the line", clear, 2.0f, 0.0f},
             Case{"clear from the left: back to the line", clear, -2.0f, 0.0f},
             Case{"car on the left flank: stay right", leftFlankBlocked, 2.0f, 2.0f},
             Case{"car on the right flank: stay left", rightFlankBlocked, -2.0f, -2.0f},
         })
        EXPECT_FLOAT_EQ(RaceAIControl::WantedOffset(c.rays, c.current, L, R, 5.0f), c.wanted)
            << c.what;
    // Without a look-ahead offset a blocked front always goes left.
    EXPECT_FLOAT_EQ(RaceAIControl::WantedOffset(both, 0.0f, L, R, 0.0f), -L);
    // Zones of zero keep the car on the line whatever the rays say.
    for (const Rays& r : {both, left, right, centre})
        EXPECT_FLOAT_EQ(RaceAIControl::WantedOffset(r, 0.0f, 0.0f, 0.0f, 5.0f), 0.0f);
}

// Arguments in order: wanted speed, speed of the car ahead, distance to it, aggressiveness, reach
// of the ray. At 2 m this gives 10 + 0.5 * (30 - 10) = 20. The 20 expected at 9.5 m fits a
// straight blend from 4 m to the reach of 15 m, since 9.5 lies midway.
TEST(RaceAIDecisions, ACarAheadCapsTheSpeed) {
    // 2 m ahead: its speed plus Aggressiveness of the difference.
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 10.0f, 2.0f, 0.5f, 15.0f), 20.0f);
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 10.0f, 0.5f, 0.0f, 15.0f), 10.0f);
    // Aggressiveness 1 ignores it.
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 10.0f, 2.0f, 1.0f, 15.0f), 30.0f);
    // Farther away it matters less: halfway through the ray's reach, halfway to the target.
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 10.0f, 9.5f, 0.0f, 15.0f), 20.0f);
    // Beyond the reach the blend must stop at the wanted speed and not run on past it.
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 10.0f, 40.0f, 0.0f, 15.0f), 30.0f);
    // A faster car ahead never raises the target.
    EXPECT_FLOAT_EQ(RaceAIControl::SpeedBehind(30.0f, 50.0f, 2.0f, 0.0f, 15.0f), 30.0f);
}

// A negative control value means the car is too fast. In a sharp corner without a slide it never
// reaches the brake pedal: -0.3 becomes the handbrake with vertical 0, and -0.05 is simply
// dropped. Once the car slides, or in a gentle corner, the value goes to the pedals, clamped to
// -1..1.
TEST(DriftAIDecisions, SharpCornersPullTheHandbrakeInsteadOfBraking) {
    struct Case {
        const char* what;
        float c, angle, velocityAngle;
        bool handBrake;
        float vertical;
    };
    for (const Case& k : {
             Case{"sharp, not sliding, slow by 30 %", -0.3f, 50.0f, 5.0f, true, 0.0f},
             Case{"sharp, not sliding, slow by 5 %", -0.05f, 50.0f, 5.0f, false, 0.0f},
             Case{"sharp, not sliding, faster", 0.4f, -50.0f, 0.0f, false, 0.4f},
             Case{"sharp, sliding right: brakes", -0.3f, 50.0f, 20.0f, false, -0.3f},
             // A slide to the left is as much a slide as one to the right.
             Case{"sharp, sliding left: brakes", -0.3f, 50.0f, -20.0f, false, -0.3f},
             Case{"gentle corner: brakes", -0.3f, 10.0f, 0.0f, false, -0.3f},
             Case{"gentle corner, hard: clamped", -3.0f, 10.0f, 0.0f, false, -1.0f},
         }) {
        // 30 is the angle that parts sharp from gentle here: the 50 degree cases lie above it, the
        // 10 degree ones below.
        const DriftAIControl::Pedals p =
            DriftAIControl::SlidePedals(k.c, k.angle, 30.0f, k.velocityAngle);
        EXPECT_EQ(p.handBrake, k.handBrake) << k.what;
        EXPECT_FLOAT_EQ(p.vertical, k.vertical) << k.what;
    }
}

// Throttle = base + angle gain * (wanted angle - slide) + speed gain * (wanted speed - speed),
// clamped to 0..1. A 30 degree slide gives 0.3 + 0.02 * 10 = 0.5. No slide gives 1.1, cut to 1,
// and 90 degrees gives -0.7, raised to 0, so this rule never brakes.
TEST(AIDrivingRules, HeldSlideThrottleOpensAShortSlideAndEasesAWideOrFastOne) {
    Vexa::DriftAIConfig cfg;
    cfg.SlideAngle = 40.0f;
    cfg.SlideThrottle = 0.3f;
    cfg.SlideThrottleGain = 0.02f;
    cfg.SlideSpeed = 8.0f;
    cfg.SlideSpeedGain = 0.1f;
    struct Case {
        const char* what;
        float slide, speed, throttle;
    };
    // Apart from the first, each case moves only the slide or only the speed off its wanted value,
    // so a failure points at one gain.
    for (const Case& k : {
             Case{"at the wanted angle and speed", 40.0f, 8.0f, 0.3f},
             Case{"short of the angle: more throttle", 30.0f, 8.0f, 0.5f},
             Case{"far short: clamped to full", 0.0f, 8.0f, 1.0f},
             Case{"past the angle: less", 50.0f, 8.0f, 0.1f},
             Case{"spinning: lifted off", 90.0f, 8.0f, 0.0f},
             Case{"slow: more", 40.0f, 6.0f, 0.5f},
             Case{"fast: less", 40.0f, 10.0f, 0.1f},
         })
        EXPECT_NEAR(DriftAIControl::HoldThrottle(cfg, k.slide, k.speed), k.throttle, 1e-5f)
            << k.what;
}

// From +Z to +X is a right turn and positive. In the third case the headings are about -179.43 and
// +179.43; their plain difference of 358.85 has to wrap to -1.146, or a nearly straight path would
// look like a full turn.
TEST(AIDrivingRules, PathTurnIsSignedAndWrapsRoundTheBack) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}, 90.0f}, Case{{0, 0, 1}, {-1, 0, 0}, -90.0f},
                          Case{{-0.01f, 0, -1}, {0.01f, 0, -1}, -1.146f},  // across +-180
                          Case{{0, 0, 1}, {0, 0, 1}, 0.0f}})
        EXPECT_NEAR(DriftAIControl::SignedTurn(c.from, c.to), c.degrees, 0.01f);
}

}  // namespace
