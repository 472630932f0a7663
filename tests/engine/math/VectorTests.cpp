/*
 * Checks the engine's Vec2, Vec3 and Vec4 value types against results worked out by hand, from
 * plain operators up to frame-by-frame damping. Tests build their own vectors and share no state,
 * so they can run in any order. A tolerance of 0 marks results that must come out exact, while
 * looser ones allow for rounding in roots and trigonometry. Degenerate input comes back
 * throughout: zero, nearly zero and exactly opposite vectors must give a defined, finite answer,
 * because callers rely on that instead of checking first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {
namespace {

using test::IsFinite;

TEST(Vec3Basics, ArithmeticAndIndexing) {
    Vec3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(Vec3().x, 0.0f);
    EXPECT_VEC3_NEAR(v + Vec3(1, 1, 1), Vec3(2, 3, 4), 0.0f);
    EXPECT_VEC3_NEAR(v - Vec3(1, 1, 1), Vec3(0, 1, 2), 0.0f);
    EXPECT_VEC3_NEAR(-v, Vec3(-1, -2, -3), 0.0f);
    EXPECT_VEC3_NEAR(v * 2.0f, Vec3(2, 4, 6), 0.0f);
    EXPECT_VEC3_NEAR(2.0f * v, Vec3(2, 4, 6), 0.0f);
    // Vector times vector multiplies component by component; it is neither a dot nor a cross
    // product.
    EXPECT_VEC3_NEAR(v * Vec3(2, 3, 4), Vec3(2, 6, 12), 0.0f);
    EXPECT_VEC3_NEAR(v / 2.0f, Vec3(0.5f, 1.0f, 1.5f), 0.0f);
    // The compound operators are chained so that each works on the previous result: (1,2,3)
    // becomes (2,3,4), then (4,6,8), then (4,6,6), then (2,3,3).
    v += Vec3(1, 1, 1);
    v *= 2.0f;
    v -= Vec3(0, 0, 2);
    v /= 2.0f;
    EXPECT_VEC3_NEAR(v, Vec3(2, 3, 3), 0.0f);
    // Writing through the index must reach the stored component and leave its neighbours alone.
    v[1] = 7.0f;
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 7.0f);
    EXPECT_EQ(v[2], 3.0f);
}

// Equality compares the length of the difference with 1e-5, so it is not transitive: a chain of
// equal neighbours can have unequal ends. The offsets lie on both sides of that limit, 5e-6 inside
// and 2e-5 outside, and both are large enough to survive float rounding near 3.
TEST(Vec3Basics, EqualityIsApproximate) {
    const Vec3 a(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(a == Vec3(1.0f, 2.0f, 3.0f + 5e-6f));  // difference shorter than 1e-5
    EXPECT_FALSE(a == Vec3(1.0f, 2.0f, 3.0f + 2e-5f));
    EXPECT_TRUE(a != Vec3(1.0f, 2.0f, 3.0f + 2e-5f));
    EXPECT_TRUE(Vec2(1, 2) == Vec2(1.0f + 5e-6f, 2.0f));
    EXPECT_FALSE(Vec2(1, 2) == Vec2(1.0f + 2e-5f, 2.0f));
    EXPECT_TRUE(Vec4(1, 2, 3, 4) == Vec4(1, 2, 3, 4.000005f));
    EXPECT_FALSE(Vec4(1, 2, 3, 4) == Vec4(1, 2, 3, 4.0001f));
}

// The three cross products go round the cycle Right, Up, Forward. Swapping the operands, or
// flipping one axis, would change the sign and fail here.
TEST(Vec3Basics, AxesAndCrossAreLeftHanded) {
    EXPECT_VEC3_NEAR(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Back(), -Vec3::Forward(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Left(), -Vec3::Right(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Down(), -Vec3::Up(), 0.0f);
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(Vec3::Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);
}

// Fixes where normalising gives up: a length of 1e-4 must still become a unit vector, while
// lengths below 1e-5 must become exactly zero instead of blowing up rounding noise into a
// direction.
TEST(Vec3Basics, NormalizeIsSafeForTinyVectors) {
    EXPECT_VEC3_NEAR(Vec3(3, 0, 4).Normalized(), Vec3(0.6f, 0.0f, 0.8f), 1e-7f);
    EXPECT_FLOAT_EQ(Vec3(1e-4f, 0, 0).Normalized().Magnitude(), 1.0f);
    // The third entry has a length of about 8.7e-6, so it is close to the cutoff even though each
    // component is only 5e-6. The square of 1e-30 underflows to 0 in float, which would lead to a
    // division by zero without a guard.
    const Vec3 tiny[] = {Vec3(), Vec3(1e-6f, 0, 0), Vec3(5e-6f, 5e-6f, 5e-6f), Vec3(1e-30f, 0, 0)};
    for (Vec3 v : tiny) {
        EXPECT_VEC3_NEAR(v.Normalized(), Vec3::Zero(), 0.0f);
        // Normalized returns a new vector and Normalize changes its object, so both forms are
        // checked for the same cutoff.
        Vec3 w = v;
        w.Normalize();
        EXPECT_VEC3_NEAR(w, Vec3::Zero(), 0.0f);
    }
    EXPECT_VEC2_NEAR(Vec2().Normalized(), Vec2::Zero(), 0.0f);
    EXPECT_VEC2_NEAR(Vec2(0, -2).Normalized(), Vec2(0, -1), 0.0f);
    EXPECT_EQ(Vec4().Normalized().SqrMagnitude(), 0.0f);
    // 4 + 9 + 36 = 49, whose root is 7. The distance below has the same differences, 2, 3 and 6.
    EXPECT_FLOAT_EQ(Vec3(2, 3, 6).Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vec3::Distance(Vec3(1, 1, 1), Vec3(3, 4, 7)), 7.0f);
}

TEST(Vec3Angles, AngleAndSignedAngleTable) {
    struct Case {
        Vec3 from, to, axis;
        float expected;  // signed about axis
    };
    // Lengths differ on purpose in some rows, since an angle must not depend on them. For the
    // opposite pair the cross product is zero and gives no sign; the expected answer there is
    // +180.
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Right(), Vec3::Up(), 90.0f},  // yaw right is positive
        {Vec3::Forward(), Vec3::Left(), Vec3::Up(), -90.0f},
        {Vec3::Forward(), Vec3::Down(), Vec3::Right(), 90.0f},  // pitch down is positive
        {Vec3::Right(), Vec3::Up(), Vec3::Forward(), 90.0f},
        {Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3::Forward(), 45.0f},
        {Vec3(2, 0, 0), Vec3(-5, 0, 0), Vec3::Up(), 180.0f},
        {Vec3(1, 2, 3), Vec3(2, 4, 6), Vec3::Up(), 0.0f},
        {Vec3(), Vec3(1, 0, 0), Vec3::Up(), 0.0f},  // zero vectors give 0, not NaN
        {Vec3(), Vec3(-1, -1, -1), Vec3::Up(), 0.0f},
        {Vec3(), Vec3(), Vec3::Up(), 0.0f},
    };
    // One table serves both functions: Angle has no sign, so it is compared with the absolute
    // value of the signed expectation.
    for (const Case& c : cases) {
        // Names the failing pair, which the loop would otherwise hide.
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.from) << " -> "
                                          << ::testing::PrintToString(c.to));
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), std::fabs(c.expected), 1e-4f);
        EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
}

TEST(Vec3Angles, TinyAnglesKeepTheirPrecision) {
    // acos of a float dot product cannot resolve these; the result must still be close.
    const float degrees = 0.001f;
    // 0.001 degrees is about 1.75e-5 radians. The cosine differs from 1 by only about 1.5e-10 and
    // rounds to 1.0f, so the angle survives only in the sine component.
    const Vec3 to(std::sin(degrees * Mathf::Deg2Rad), 0.0f, std::cos(degrees * Mathf::Deg2Rad));
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), to), degrees, 1e-5f);
    // Floats near 180 are about 1.5e-5 apart, hence the wider tolerance than for the small angle.
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), -to), 180.0f - degrees, 1e-4f);
}

// Fixes the sign convention in the plane: turning from Right to Up is positive. Exactly opposite
// vectors give +180, and a zero vector gives 0.
TEST(Vec2Angles, SignedAngleIsCounterClockwisePositive) {
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Up(), Vec2::Right()), -90.0f, 1e-5f);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2(1, 0), Vec2(-1, 0)), 180.0f, 1e-5f);
    EXPECT_NEAR(Vec2::Angle(Vec2(1, 1), Vec2(-1, 1)), 90.0f, 1e-5f);
    EXPECT_EQ(Vec2::Angle(Vec2(), Vec2(1, 0)), 0.0f);
    EXPECT_EQ(Vec2::SignedAngle(Vec2(), Vec2(-1, -1)), 0.0f);
    // Perpendicular maps (x, y) to (-y, x), a quarter turn in the positive direction, as the
    // signed angle after it confirms.
    EXPECT_VEC2_NEAR(Vec2::Perpendicular(Vec2(2, 1)), Vec2(-1, 2), 0.0f);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2(2, 1), Vec2::Perpendicular(Vec2(2, 1))), 90.0f, 1e-5f);
}

TEST(Vec3Interpolation, LerpClampsAndUnclampedDoesNot) {
    const Vec3 a(0, 0, 0), b(10, -10, 4);
    EXPECT_VEC3_NEAR(Vec3::Lerp(a, b, 0.5f), Vec3(5, -5, 2), 0.0f);
    // A factor of 3 is clamped to 1 and lands on b. In the Vec2 case below, -1 is clamped to 0 and
    // stays on the start.
    EXPECT_VEC3_NEAR(Vec3::Lerp(a, b, 3.0f), b, 0.0f);
    // Without the clamp a factor of 2 carries on past b to twice its offset from a.
    EXPECT_VEC3_NEAR(Vec3::LerpUnclamped(a, b, 2.0f), Vec3(20, -20, 8), 0.0f);
    EXPECT_VEC2_NEAR(Vec2::Lerp(Vec2(0, 0), Vec2(4, 2), -1.0f), Vec2(0, 0), 0.0f);
}

TEST(Vec3Interpolation, SlerpTurnsDirectionAndLerpsLength) {
    // Quarter turn from Forward (length 1) to Right (length 3): halfway is 45 degrees, length 2.
    const Vec3 mid = Vec3::Slerp(Vec3::Forward(), Vec3::Right() * 3.0f, 0.5f);
    // Length is interpolated apart from direction: 1 + (3 - 1) * 0.5 = 2. A straight lerp would
    // give about 1.58.
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Angle(mid, Vec3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Angle(mid, Vec3::Right()), 45.0f, 1e-3f);
    EXPECT_VEC3_NEAR(Vec3::Slerp(Vec3::Forward(), Vec3::Right(), 0.0f), Vec3::Forward(), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3::Slerp(Vec3::Forward(), Vec3::Right(), 2.0f), Vec3::Right(), 1e-6f);
    // Twice a quarter turn is a half turn, so the unclamped form goes through Right and ends at
    // Back.
    EXPECT_VEC3_NEAR(Vec3::SlerpUnclamped(Vec3::Forward(), Vec3::Right(), 2.0f), Vec3::Back(),
                     1e-5f);

    // Opposite vectors: still turns through a perpendicular, no NaN.
    const Vec3 half = Vec3::Slerp(Vec3::Forward(), Vec3::Back(), 0.5f);
    EXPECT_TRUE(IsFinite(half));
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    // Many perpendiculars are equally valid halfway points, so only the right angle is checked,
    // not a particular direction.
    EXPECT_NEAR(Vec3::Dot(half, Vec3::Forward()), 0.0f, 1e-5f);
    // A zero end falls back to a straight lerp.
    EXPECT_VEC3_NEAR(Vec3::Slerp(Vec3(), Vec3(0, 4, 0), 0.25f), Vec3(0, 1, 0), 1e-6f);
}

TEST(Vec3Projection, ProjectReflectAndZeroNormals) {
    // The normal need not have unit length: the dot product 8 over the squared length 4 gives 2,
    // and 2 * (0,2,0) is (0,4,0).
    EXPECT_VEC3_NEAR(Vec3::Project(Vec3(3, 4, 5), Vec3(0, 2, 0)), Vec3(0, 4, 0), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3::ProjectOnPlane(Vec3(3, 4, 5), Vec3(0, 2, 0)), Vec3(3, 0, 5), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3::Project(Vec3(1, 1, 0), Vec3(1, 1, 1)), Vec3(2, 2, 2) / 3.0f, 1e-6f);
    // With a zero normal the projection is zero and the plane projection returns its input, so the
    // two parts still add up to the original vector.
    EXPECT_VEC3_NEAR(Vec3::Project(Vec3(3, 4, 5), Vec3()), Vec3(), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::ProjectOnPlane(Vec3(3, 4, 5), Vec3()), Vec3(3, 4, 5), 0.0f);
    // Reflection flips the part along the normal: (1,-1,0) - 2 * (-1) * (0,1,0) = (1,1,0).
    EXPECT_VEC3_NEAR(Vec3::Reflect(Vec3(1, -1, 0), Vec3::Up()), Vec3(1, 1, 0), 1e-6f);
    EXPECT_VEC2_NEAR(Vec2::Reflect(Vec2(1, -2), Vec2::Up()), Vec2(1, 2), 1e-6f);
}

TEST(Vec3Motion, ClampMagnitudeAndMoveTowards) {
    // Longer vectors are scaled down to the limit and shorter ones come back unchanged. (3,4) has
    // length 5, so a limit of 1 divides it by 5.
    EXPECT_VEC3_NEAR(Vec3::ClampMagnitude(Vec3(0, 0, 10), 2.0f), Vec3(0, 0, 2), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3::ClampMagnitude(Vec3(1, 0, 0), 2.0f), Vec3(1, 0, 0), 0.0f);
    EXPECT_VEC2_NEAR(Vec2::ClampMagnitude(Vec2(3, 4), 1.0f), Vec2(0.6f, 0.8f), 1e-6f);

    EXPECT_VEC3_NEAR(Vec3::MoveTowards(Vec3(), Vec3(0, 0, 10), 3.0f), Vec3(0, 0, 3), 1e-6f);
    // A step longer than the remaining distance lands exactly on the target. When start and target
    // coincide, as in the next check, there is no direction to divide out and the point stays put.
    EXPECT_VEC3_NEAR(Vec3::MoveTowards(Vec3(), Vec3(0, 0, 10), 30.0f), Vec3(0, 0, 10), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 1.0f), Vec3(1, 1, 1), 0.0f);
    // 2.5 is half of the distance 5, so the result is half of (3,4).
    EXPECT_VEC2_NEAR(Vec2::MoveTowards(Vec2(), Vec2(3, 4), 2.5f), Vec2(1.5f, 2.0f), 1e-6f);
}

TEST(Vec3Motion, RotateTowardsLimitsAngleAndLength) {
    // Degrees at the API: 30 degrees of a 90 degree turn, length 1 -> 3 by at most 0.5.
    const Vec3 step = Vec3::RotateTowards(Vec3::Forward(), Vec3::Right() * 3.0f, 30.0f, 0.5f);
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), step), 30.0f, 1e-3f);
    // Angle alone would also accept a turn to the wrong side; the sign shows that it went towards
    // Right.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), step, Vec3::Up()), 30.0f, 1e-3f);
    EXPECT_NEAR(step.Magnitude(), 1.5f, 1e-5f);
    // Enough budget lands exactly on the target.
    EXPECT_VEC3_NEAR(Vec3::RotateTowards(Vec3::Forward(), Vec3::Right() * 3.0f, 120.0f, 10.0f),
                     Vec3::Right() * 3.0f, 1e-5f);
    // Opposite target: turns about some perpendicular, no NaN.
    const Vec3 away = Vec3::RotateTowards(Vec3::Forward(), Vec3::Back(), 45.0f, 0.0f);
    EXPECT_TRUE(IsFinite(away));
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), away), 45.0f, 1e-3f);
    // Negative budget turns away and stops at the opposite direction.
    const Vec3 back = Vec3::RotateTowards(Vec3::Forward(), Vec3::Right(), -200.0f, 0.0f);
    // Left is only 90 degrees from Forward, so most of the 200 degree budget goes unused.
    EXPECT_VEC3_NEAR(back, Vec3::Left(), 1e-5f);
}

TEST(Vec3Motion, AnyPerpendicularIsUnitAndPerpendicular) {
    // All three axes are included because a helper that crosses with one fixed axis would collapse
    // to zero for an input along that axis.
    const Vec3 inputs[] = {Vec3::Right(), Vec3::Up(),        Vec3::Forward(),
                           Vec3(1, 1, 1), Vec3(-3, 0.1f, 2), Vec3(0, 0, -1e-3f)};
    for (Vec3 v : inputs) {
        const Vec3 p = Vec3::AnyPerpendicular(v);
        EXPECT_NEAR(p.Magnitude(), 1.0f, 1e-6f);
        // The input is normalised first, so that the tolerance measures the angle and not the
        // input's length.
        EXPECT_NEAR(Vec3::Dot(p, v.Normalized()), 0.0f, 1e-6f);
    }
    // A zero vector has no perpendicular, yet the result is still a usable unit vector.
    EXPECT_VEC3_NEAR(Vec3::AnyPerpendicular(Vec3()), Vec3::Right(), 0.0f);
}

TEST(Vec3Motion, SmoothDampConvergesWithoutOvershoot) {
    const Vec3 target(10.0f, -4.0f, 2.0f);
    // The same eight seconds are cut into about 480, 32 and 5 steps, because the damping must stay
    // stable even when one step is longer than the smoothing time.
    for (float dt : {1.0f / 60.0f, 0.25f, 1.5f}) {
        Vec3 position;
        // SmoothDamp reads and updates this velocity, so it must live across the calls and start
        // afresh for each dt.
        Vec3 velocity;
        bool overshot = false;
        // The start is the origin, so target is also the direction of travel, and the dot product
        // goes negative once the position has passed it.
        for (int i = 0; i < static_cast<int>(8.0f / dt); ++i) {
            position = Vec3::SmoothDamp(position, target, velocity, 0.4f, Mathf::Infinity, dt);
            // Never past the target along the approach line.
            if (Vec3::Dot(target - position, target) < 0.0f) overshot = true;
        }
        SCOPED_TRACE(::testing::Message() << "dt " << dt);
        EXPECT_FALSE(overshot);
        EXPECT_VEC3_NEAR(position, target, 1e-3f);
        EXPECT_TRUE(IsFinite(velocity));
    }
    // Arriving with momentum: the step that would carry past the target stops on it.
    Vec3 position;
    // The target is about 10.95 away, so a starting speed of 60 is far more than the damping needs
    // to get there.
    Vec3 velocity = target.Normalized() * 60.0f;
    for (int i = 0; i < 300; ++i) {
        position =
            Vec3::SmoothDamp(position, target, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        // ASSERT stops at the first frame that goes past, so the message names the frame where it
        // began.
        ASSERT_GE(Vec3::Dot(target - position, target), 0.0f) << "frame " << i;
    }
    EXPECT_VEC3_NEAR(position, target, 1e-5f);

    Vec2 velocity2;
    Vec2 p2;
    // The speed limit is 1 and the distance 5, so the trip takes at least 5 seconds; 600 frames
    // give it 10.
    for (int i = 0; i < 600; ++i) {
        p2 = Vec2::SmoothDamp(p2, Vec2(3, 4), velocity2, 0.3f, 1.0f, 1.0f / 60.0f);
    }
    EXPECT_VEC2_NEAR(p2, Vec2(3, 4), 1e-3f);
}

TEST(Vec3Basics, ComponentWiseHelpers) {
    EXPECT_VEC3_NEAR(Vec3::Scale(Vec3(1, 2, 3), Vec3(4, 5, 6)), Vec3(4, 10, 18), 0.0f);
    // Min and Max choose per component, so the result here equals neither input.
    EXPECT_VEC3_NEAR(Vec3::Min(Vec3(1, 5, 3), Vec3(4, 2, 6)), Vec3(1, 2, 3), 0.0f);
    EXPECT_VEC3_NEAR(Vec3::Max(Vec3(1, 5, 3), Vec3(4, 2, 6)), Vec3(4, 5, 6), 0.0f);
    EXPECT_VEC2_NEAR(Vec3(1, 2, 3).XZ(), Vec2(1, 3), 0.0f);
    EXPECT_VEC2_NEAR(Vec3(1, 2, 3).XY(), Vec2(1, 2), 0.0f);
    EXPECT_VEC3_NEAR(Vec4(1, 2, 3, 4).XYZ(), Vec3(1, 2, 3), 0.0f);
    EXPECT_VEC4_NEAR(Vec4(Vec3(1, 2, 3), 1.0f), Vec4(1, 2, 3, 1), 0.0f);
    EXPECT_EQ(Vec4::Dot(Vec4(1, 2, 3, 4), Vec4(1, 1, 1, 1)), 10.0f);
}

}  // namespace
}  // namespace engine
