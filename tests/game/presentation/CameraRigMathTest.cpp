// The vehicle camera's rules without a scene: automatic yaw, orbit hold and sensitivity,
// surface-following up direction, rig rotation target, field of view, acceleration push,
// first-person head shift and speed shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "game/presentation/CameraCarState.h"
#include "game/presentation/CameraPreset.h"
#include "game/presentation/CameraRigMath.h"

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using Vexa::CameraCarState;
using Vexa::CameraOrbit;
using Vexa::CameraPreset;
using Vexa::CameraRigMath;

// Feeds hand-built car states and presets to the camera rules and checks the numbers that come
// back. Driving makes a grounded state whose squared horizontal speed matches its speed, and tests
// then override the fields their case turns on. Orbit and shake carry their state in variables the
// test owns, so their updates run in loops with a fixed 0.02 s step and the order of calls
// matters. Speed smoothing likewise passes each result into the next step.
CameraCarState Driving(float speed, float velocityAngle = 0.0f) {
    CameraCarState s;
    s.speed = speed;
    s.horizontalSqrSpeed = speed * speed;
    s.grounded = true;
    s.velocityAngle = velocityAngle;
    return s;
}

// --- Automatic yaw ---

struct AutoYawCase {
    const char* name;
    float speed;
    // Given apart from speed so that a case can sit exactly on the 0.1 threshold, which 0.5
    // squared (0.25) would miss.
    float horizontalSqrSpeed;
    bool grounded;
    bool reverse;
    float velocityAngle;
    bool firstPerson;
    bool driverOnRight;
    float expected;
};

class AutoYaw : public ::testing::TestWithParam<AutoYawCase> {};

TEST_P(AutoYaw, Target) {
    const AutoYawCase& c = GetParam();
    CameraPreset p;
    p.EnableRotation = true;
    p.IsFirstPerson = c.firstPerson;
    p.AdditionalRotationMultiplier = 0.5f;
    CameraCarState s;
    s.speed = c.speed;
    s.horizontalSqrSpeed = c.horizontalSqrSpeed;
    s.grounded = c.grounded;
    s.reverse = c.reverse;
    s.velocityAngle = c.velocityAngle;
    s.driverOnRight = c.driverOnRight;
    // Unlike the values the other cases expect, so getting 33 back proves that the view was kept
    // rather than computed.
    const float current = 33.0f;  // what the view aimed at before
    EXPECT_NEAR(CameraRigMath::AutoHorizontalRotation(p, s, current), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoYaw,
    ::testing::Values(
        AutoYawCase{"Standing", 0.2f, 0.04f, true, false, 0, false, false, 0.0f},
        // Exactly the standing threshold (squared 0.1) still counts as standing.
        AutoYawCase{"AtStandingThreshold", 0.5f, 0.1f, true, false, 30, false, false, 0.0f},
        AutoYawCase{"Airborne", 12.0f, 144.0f, false, false, 30, false, false, 0.0f},
        AutoYawCase{"Reversing3ms", 3.0f, 9.0f, true, true, 180, false, false, 180.0f},
        AutoYawCase{"ReversingChaseDriverRight", 3.0f, 9.0f, true, true, 180, false, true, 180.0f},
        AutoYawCase{"ReversingCockpitDriverRight", 3.0f, 9.0f, true, true, 180, true, true,
                    -180.0f},
        AutoYawCase{"ReversingCockpitDriverLeft", 3.0f, 9.0f, true, true, 180, true, false, 180.0f},
        AutoYawCase{"Drift40", 10.0f, 100.0f, true, false, 40, false, false, 20.0f},
        AutoYawCase{"Drift135", 10.0f, 100.0f, true, false, 135, false, false, 101.25f},
        AutoYawCase{"DriftMinus135", 10.0f, 100.0f, true, false, -135, false, false, -101.25f},
        AutoYawCase{"SlidingBackwards", 10.0f, 100.0f, true, false, 180, false, false, 180.0f},
        // Rolling forward at walking pace: the view keeps what it had.
        AutoYawCase{"SlowForwardKeeps", 0.8f, 0.64f, true, false, 10, false, false, 33.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Orbit: sensitivity, hold and return ---

struct SensitivityCase {
    int sensitivity;
    Vec2 delta;
    float expectedYaw;
    float expectedPitch;
};

class OrbitSensitivity : public ::testing::TestWithParam<SensitivityCase> {};

TEST_P(OrbitSensitivity, OneDrag) {
    const SensitivityCase& c = GetParam();
    CameraPreset p;
    p.EnableRotation = true;  // pitch limits -15 .. 40
    CameraOrbit orbit;
    CameraRigMath::UpdateOrbit(orbit, p, true, c.delta, c.sensitivity, 5.0f, Driving(0.0f), 0.02f);
    EXPECT_NEAR(orbit.TargetHorizontalRotation, c.expectedYaw, 1e-4f);
    EXPECT_NEAR(orbit.TargetVerticalRotation, c.expectedPitch, 1e-4f);
    EXPECT_FLOAT_EQ(orbit.TimerAfterMouseMove, 5.0f);
}

// The expected angles fit 2/3 degree per unit of delta and of sensitivity: 10 * 6 * 2/3 = 40 and
// -4 * 3 * 2/3 = -8. Pitch has the opposite sign, so -5 gives +20, and -100 would give 400 before
// the limit cuts it to 40.
INSTANTIATE_TEST_SUITE_P(Cases, OrbitSensitivity,
                         ::testing::Values(SensitivityCase{6, {10.0f, 0.0f}, 40.0f, 0.0f},
                                           SensitivityCase{3, {-4.0f, 0.0f}, -8.0f, 0.0f},
                                           SensitivityCase{6, {0.0f, -5.0f}, 0.0f, 20.0f},
                                           // Pitch is held inside the preset's limits.
                                           SensitivityCase{6, {0.0f, -100.0f}, 0.0f, 40.0f},
                                           SensitivityCase{6, {0.0f, 100.0f}, 0.0f, -15.0f}));

TEST(OrbitHold, HoldsWhileStandingAndReturnsAfterTheDelayOfDriving) {
    CameraPreset p;
    p.EnableRotation = true;
    CameraOrbit orbit;
    const float dt = 0.02f;
    CameraRigMath::UpdateOrbit(orbit, p, true, {10.0f, -5.0f}, 6, 5.0f, Driving(0.0f), dt);
    ASSERT_NEAR(orbit.TargetHorizontalRotation, 40.0f, 1e-4f);

    // Parked for 20 s: the player's view stays.
    for (int i = 0; i < 1000; ++i)
        CameraRigMath::UpdateOrbit(orbit, p, false, {}, 6, 5.0f, Driving(0.0f), dt);
    // The hold timer does not run while the car stands, which its unchanged 5.0 confirms after
    // 1000 steps.
    EXPECT_NEAR(orbit.TargetHorizontalRotation, 40.0f, 1e-4f);
    EXPECT_NEAR(orbit.TargetVerticalRotation, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(orbit.TimerAfterMouseMove, 5.0f);

    // Driving at 3 m/s: still held after 4.9 s ...
    for (int i = 0; i < 245; ++i)
        CameraRigMath::UpdateOrbit(orbit, p, false, {}, 6, 5.0f, Driving(3.0f), dt);
    EXPECT_NEAR(orbit.TargetHorizontalRotation, 40.0f, 1e-4f);
    // ... and back to the automatic view (straight behind) once 5 s have passed.
    for (int i = 0; i < 10; ++i)
        CameraRigMath::UpdateOrbit(orbit, p, false, {}, 6, 5.0f, Driving(3.0f), dt);
    // Ten more steps bring the total to 5.1 s, a margin over 5 s for rounding in the summed steps.
    // Pitch returns to 0 together with yaw.
    EXPECT_FLOAT_EQ(orbit.TargetHorizontalRotation, 0.0f);
    EXPECT_FLOAT_EQ(orbit.TargetVerticalRotation, 0.0f);
}

TEST(OrbitHold, ADragDuringTheHoldAddsButAFreshDragStartsFromZero) {
    CameraPreset p;
    p.EnableRotation = true;
    CameraOrbit orbit;
    const CameraCarState car = Driving(10.0f, 40.0f);  // drifting: automatic yaw 20
    // The first drag starts from zero, not from the automatic 20; the second arrives while the
    // timer runs and adds its 40 to the first.
    CameraRigMath::UpdateOrbit(orbit, p, true, {10.0f, 0.0f}, 6, 5.0f, car, 0.02f);
    CameraRigMath::UpdateOrbit(orbit, p, true, {10.0f, 0.0f}, 6, 5.0f, car, 0.02f);
    EXPECT_NEAR(orbit.TargetHorizontalRotation, 80.0f, 1e-4f);

    for (int i = 0; i < 300; ++i)  // 6 s of driving: hold over, automatic view
        CameraRigMath::UpdateOrbit(orbit, p, false, {}, 6, 5.0f, car, 0.02f);
    EXPECT_NEAR(orbit.TargetHorizontalRotation, 20.0f, 1e-4f);

    // The expired timer makes this a fresh drag, so the automatic 20 is discarded and not used as
    // a starting point.
    CameraRigMath::UpdateOrbit(orbit, p, true, {10.0f, 0.0f}, 6, 5.0f, car, 0.02f);
    EXPECT_NEAR(orbit.TargetHorizontalRotation, 40.0f, 1e-4f);  // not 20 + 40
}

TEST(OrbitHold, WithoutRotationTheTargetsStayZero) {
    CameraPreset p;
    p.EnableRotation = false;
    // Starts with leftover non-zero values and gets a drag as well, so exact zeros after one step
    // show that the targets are reset at once and not eased back.
    CameraOrbit orbit{0.0f, 50.0f, 10.0f};
    CameraRigMath::UpdateOrbit(orbit, p, true, {10.0f, 10.0f}, 6, 5.0f, Driving(10.0f, 40.0f),
                               0.02f);
    EXPECT_EQ(orbit.TargetHorizontalRotation, 0.0f);
    EXPECT_EQ(orbit.TargetVerticalRotation, 0.0f);
}

// --- Surface-following up and the rig's rotation target ---

struct TiltCase {
    float tiltDegrees;
    float expectedShare;  // how far up leans toward the normal: up + (n - up) * share
};

class SurfaceUp : public ::testing::TestWithParam<TiltCase> {};

TEST_P(SurfaceUp, LeansByTilt) {
    const TiltCase& c = GetParam();
    const Vec3 n = Quat::Euler(0.0f, 0.0f, c.tiltDegrees) * Vec3::Up();
    // The blend is not normalised. At 60 degrees the normal's y is 0.5 and the share is (60 - 30)
    // / 60 = 0.5, so up.y is 1 + (0.5 - 1) * 0.5 = 0.75 and the vector is about 0.87 long.
    const Vec3 expected = Vec3::Up() + (n - Vec3::Up()) * c.expectedShare;
    const Vec3 up = CameraRigMath::SurfaceUp(n);
    EXPECT_NEAR(up.x, expected.x, 1e-4f);
    EXPECT_NEAR(up.y, expected.y, 1e-4f);
    EXPECT_NEAR(up.z, expected.z, 1e-4f);
}

// The cases at 30, 90 and 120 pin both ends of the range: no lean up to 30 degrees, and a full
// lean from 90 on that does not grow further.
INSTANTIATE_TEST_SUITE_P(Tilts, SurfaceUp,
                         ::testing::Values(TiltCase{0, 0}, TiltCase{20, 0}, TiltCase{30, 0},
                                           TiltCase{60, 0.5f}, TiltCase{75, 0.75f}, TiltCase{90, 1},
                                           TiltCase{120, 1}));

TEST(RigRotationTarget, FollowsTheRightDirectionPerCase) {
    CameraPreset chase;
    chase.EnableRotation = true;
    CameraCarState car = Driving(20.0f);
    car.forward = Quat::Euler(-20.0f, 30.0f, 0.0f) * Vec3::Forward();  // nose up, heading 30
    const Quat current = Quat::Euler(0, 5, 0);

    CameraPreset fixed;
    fixed.EnableRotation = false;
    EXPECT_TRUE(CameraRigMath::RigRotationTarget(fixed, car, current) == Quat::Identity());

    CameraPreset cockpit = chase;
    cockpit.IsFirstPerson = true;
    car.firstPersonRotation = Quat::Euler(3, 60, 0);
    EXPECT_NEAR(Quat::Angle(CameraRigMath::RigRotationTarget(cockpit, car, current),
                            car.firstPersonRotation),
                0.0f, 0.01f);

    CameraPreset headingOnly = chase;
    headingOnly.OnlyYRotation = true;
    const Quat heading = CameraRigMath::RigRotationTarget(headingOnly, car, current);
    EXPECT_NEAR(Quat::Angle(heading, Quat::Euler(0, 30, 0)), 0.0f, 0.05f);

    // On level ground the view pitches with the car but keeps world up.
    const Quat level = CameraRigMath::RigRotationTarget(chase, car, current);
    EXPECT_NEAR(Vec3::Angle(level * Vec3::Forward(), car.forward), 0.0f, 0.05f);

    // In a jump the view looks along the flight path.
    CameraCarState jump = car;
    jump.grounded = false;
    // The path falls atan(5 / 20), about 14 degrees, at heading 0, while the nose still points 20
    // degrees up at heading 30, so following the nose would fail. The squared horizontal speed is
    // 20 * 20 and leaves out the fall.
    jump.velocity = {0.0f, -5.0f, 20.0f};
    jump.horizontalSqrSpeed = 400.0f;
    const Quat flight = CameraRigMath::RigRotationTarget(chase, jump, current);
    EXPECT_NEAR(Vec3::Angle(flight * Vec3::Forward(), jump.velocity), 0.0f, 0.05f);

    // A car standing on its tail has no heading: the rig keeps its rotation.
    CameraCarState upright = car;
    upright.forward = Vec3::Up();
    EXPECT_TRUE(CameraRigMath::RigRotationTarget(headingOnly, upright, current) == current);
}

TEST(RigRotationTarget, OnASteepWallTheViewFollowsTheSurface) {
    CameraPreset chase;
    chase.EnableRotation = true;
    CameraCarState car = Driving(20.0f);
    car.forward = Vec3::Forward();
    // This normal is 90 degrees from world up, so the share is 1 and the surface fully replaces
    // world up. Forward lies in the wall, at right angles to the normal, so the rig's up can match
    // it exactly.
    car.meanGroundNormal = Vec3::Left();  // driving along a vertical wall on the right
    const Quat q = CameraRigMath::RigRotationTarget(chase, car, Quat::Identity());
    EXPECT_NEAR(Vec3::Angle(q * Vec3::Up(), Vec3::Left()), 0.0f, 0.05f);
}

// --- Field of view ---

struct FovCase {
    const char* name;
    bool inBoost;
    float acceleration;
    float speed;
    float expected;
};

class FovTarget : public ::testing::TestWithParam<FovCase> {};

// The boost and speed parts add up: half boost at speed 50, where the speed factor is 0.5, gives
// 60 + 15 * 0.5 + 30 * 0.5 = 82.5. Acceleration counts only while inBoost is set, and both parts
// are capped, so 2.5 still gives 75 and 250 still gives 90.
TEST_P(FovTarget, StandardBoostAndSpeed) {
    const FovCase& c = GetParam();
    CameraPreset p;  // 60, boost 75, +30 at full speed factor
    CameraCarState car = Driving(c.speed);
    car.inBoost = c.inBoost;
    car.currentAcceleration = c.acceleration;
    EXPECT_NEAR(CameraRigMath::FovTarget(p, car, CameraRigMath::SpeedFactor(c.speed)), c.expected,
                1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FovTarget,
                         ::testing::Values(FovCase{"AtRest", false, 0, 0, 60},
                                           FovCase{"FullBoost", true, 1, 0, 75},
                                           FovCase{"HalfBoostAt50", true, 0.5f, 50, 82.5f},
                                           FovCase{"ThrottleWithoutBoost", false, 1, 0, 60},
                                           FovCase{"BoostClamped", true, 2.5f, 0, 75},
                                           FovCase{"SpeedFactorClamped", false, 0, 250, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Acceleration push ---

TEST(GForce, SmoothedSpeedChangePushesBackAndForth) {
    CameraPreset p;
    p.EnableGForceOffset = true;  // 20 speeding up, 10 braking
    struct Case {
        float delta;
        float expectedZ;
    };
    // The sign of the change picks the strength: 0.1 * 20 pushes back by 2, while -0.1 uses 10 and
    // pushes forward by 1.
    for (const Case& c : {Case{0.1f, -2.0f}, Case{-0.1f, 1.0f}, Case{0.0f, 0.0f}})
        EXPECT_NEAR(CameraRigMath::GForceZOffset(p, c.delta), c.expectedZ, 1e-5f) << c.delta;
    p.EnableGForceOffset = false;
    EXPECT_EQ(CameraRigMath::GForceZOffset(p, 0.1f), 0.0f);
}

TEST(GForce, SpeedChangeSmoothing) {
    struct Case {
        float lerp;
        float expected;  // smoothed change after one step of +0.2 m/s from 0
    };
    // The lerp is held to 0..1: 0.01 takes 0.2 * 0.01 = 0.002, 3 acts as 1 and takes the whole
    // 0.2, and -1 leaves the value alone.
    for (const Case& c :
         {Case{0.01f, 0.002f}, Case{1.0f, 0.2f}, Case{3.0f, 0.2f}, Case{-1.0f, 0.0f}})
        EXPECT_NEAR(CameraRigMath::SpeedDeltaStep(0.0f, 10.2f, 10.0f, c.lerp), c.expected, 1e-5f)
            << c.lerp;
    // A steady gain of 0.1 per step is approached, not overshot.
    float delta = 0.0f;
    for (int i = 0; i < 2000; ++i)
        delta = CameraRigMath::SpeedDeltaStep(delta, 0.1f * (i + 1), 0.1f * i, 0.01f);
    EXPECT_NEAR(delta, 0.1f, 1e-3f);
    EXPECT_LE(delta, 0.1f + 1e-5f);
}

// --- First-person head shift ---

TEST(FirstPersonHead, ShiftsSidewaysWithYaw) {
    struct Case {
        float yaw, offset, limit, expectedX;
    };
    for (const Case& c :
         {Case{170, 0.15f, 170, 0.15f}, Case{-85, 0.15f, 170, -0.075f}, Case{0, 0.15f, 170, 0.0f},
          // A zero limit angle would divide by zero.
          Case{0, 0.15f, 0, 0.0f}, Case{10, 0.15f, 0, 0.0f}}) {
        // The shift is offset * yaw / limit, so -85 of 170 gives half of 0.15 to the other side.
        // With a limit of 0 the result must be 0 whatever the yaw, since 0 / 0 is NaN and 10 / 0
        // is infinite.
        const Vec3 v = CameraRigMath::FirstPersonHeadOffset(c.yaw, c.offset, c.limit);
        EXPECT_TRUE(std::isfinite(v.x));
        EXPECT_NEAR(v.x, c.expectedX, 1e-5f) << c.yaw << " / " << c.limit;
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
    }
}

// --- Speed shake ---

TEST(Shake, FactorBySpeed) {
    CameraPreset p;  // 15 .. 60
    struct Case {
        float min, max, speed, expected;
    };
    for (const Case& c :
         {Case{15, 60, 10, 0}, Case{15, 60, 37.5f, 0.5f}, Case{15, 60, 60, 1}, Case{15, 60, 100, 1},
          // A range of zero width is a step at the start speed.
          Case{30, 30, 29, 0}, Case{30, 30, 30, 1}, Case{30, 20, 31, 1}}) {
        p.MinSpeedForStartShake = c.min;
        p.MaxSpeedForMaxShake = c.max;
        // The factor is (speed - min) / (max - min) held to 0..1, so 37.5 in 15..60 gives 22.5 /
        // 45 = 0.5. An inverted range such as 30..20 also acts as a step.
        const float k = CameraRigMath::ShakeFactor(p, c.speed);
        EXPECT_TRUE(std::isfinite(k));
        EXPECT_NEAR(k, c.expected, 1e-5f) << c.min << ".." << c.max << " at " << c.speed;
    }
}

TEST(Shake, StaysInsideTheRadiusAndSettlesBelowTheStartSpeed) {
    // A fixed seed makes the random targets, and so the extremes checked below, repeatable.
    engine::Random::InitState(7);
    CameraPreset p;
    p.ShakeCameraRadius = {0.08f, 0.05f};
    Vec3 current, target;
    float largestX = 0.0f, largestY = 0.0f;
    int targetsPicked = 0;
    Vec3 lastTarget = target;
    for (int i = 0; i < 3000; ++i) {
        const Vec3 before = current;
        // 80 is above the full-shake speed of 60, so the factor stays 1 for the 60 simulated
        // seconds, and one step may move at most 1 * 0.02 = 0.02.
        CameraRigMath::UpdateShake(p, 80.0f, 0.02f, current, target);
        largestX = std::max(largestX, std::fabs(current.x));
        largestY = std::max(largestY, std::fabs(current.y));
        if (!(target == lastTarget)) ++targetsPicked;
        lastTarget = target;
        // Never faster than ShakeSpeed (1 m/s at full shake).
        ASSERT_LE((current - before).Magnitude(), 0.02f + 1e-6f);
    }
    EXPECT_LE(largestX, 0.08f + 1e-6f);
    EXPECT_LE(largestY, 0.05f + 1e-6f);
    EXPECT_GT(largestX, 0.04f);  // it does shake
    EXPECT_GT(targetsPicked, 20);

    // Slower than the start speed: back to rest at the full shake speed (1 m/s).
    current = {0.06f, 0.0f, 0.0f};
    // The target drops to zero in the same call and the camera moves 0.02 toward it. The return
    // speed must not be scaled by the shake factor, which is 0 at this speed and would leave the
    // camera stuck off centre.
    CameraRigMath::UpdateShake(p, 5.0f, 0.02f, current, target);
    EXPECT_EQ(target, Vec3::Zero());
    EXPECT_NEAR(current.x, 0.04f, 1e-6f);

    // A negative designer speed must not fling the camera away.
    p.ShakeSpeed = -1.0f;
    current = {0.06f, 0.0f, 0.0f};
    for (int i = 0; i < 100; ++i) CameraRigMath::UpdateShake(p, 80.0f, 0.02f, current, target);
    // The bound lies just above the corner of the shake area, sqrt(0.08^2 + 0.05^2) = 0.094.
    // Moving away at 1 m/s for these 100 steps would carry the camera about 2 m.
    EXPECT_LE(current.Magnitude(), 0.1f);

    p.EnableShake = false;
    current = {0.06f, 0.01f, 0.0f};
    // Switched off, the offset goes to exactly zero in one call; an eased return at 0.02 per step
    // would still be about 0.04 out.
    CameraRigMath::UpdateShake(p, 80.0f, 0.02f, current, target);
    EXPECT_EQ(current, Vec3::Zero());
}

}  // namespace
