/*
 * Tests Quat against hand-checkable rotations, with x as right, y as up and z as forward. The
 * QuatAxes tests settle what Euler and AngleAxis mean by turning plain axis vectors; the later
 * tests then build their expected results from those two, so a failure there should be looked at
 * first. Many tests walk a local table and put the row into the failure message. Rotations are
 * mostly compared as rotations rather than by component, because q and -q turn a vector the same
 * way. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {

using test::IsFinite;
using test::Length;

// Quarter turns map one axis vector onto another, so a wrong sign shows up as the opposite axis
// and a wrong order as a different axis.
TEST(QuatAxes, RotationsFollowTheLeftHandedConvention) {
    struct Case {
        const char* name;
        Quat rotation;
        Vec3 input;
        Vec3 expected;
    };
    // The order rows can be followed by hand. For Euler(0, 90, 90) on up, roll first gives left,
    // then yaw turns left to forward. With yaw first, up would stay up and the roll would leave it
    // at left.
    const Case cases[] = {
        {"yaw 90 turns forward right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
        {"yaw 90 turns right back", Quat::Euler(0, 90, 0), Vec3::Right(), Vec3::Back()},
        {"pitch 90 turns forward down", Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
        {"pitch 90 turns up forward", Quat::Euler(90, 0, 0), Vec3::Up(), Vec3::Forward()},
        {"roll 90 turns right up", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
        {"roll 90 turns up left", Quat::Euler(0, 0, 90), Vec3::Up(), Vec3::Left()},
        {"axis Y", Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
        {"axis X", Quat::AngleAxis(90, Vec3::Right()), Vec3::Forward(), Vec3::Down()},
        {"axis Z", Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
        {"axis of any length", Quat::AngleAxis(90, Vec3(0, 5, 0)), Vec3::Forward(), Vec3::Right()},
        {"negative yaw", Quat::Euler(0, -90, 0), Vec3::Forward(), Vec3::Left()},
        // Order Z, then X, then Y. Each case gives a different answer in any other order.
        {"X before Y", Quat::Euler(90, 90, 0), Vec3::Forward(), Vec3::Down()},
        {"Z before Y", Quat::Euler(0, 90, 90), Vec3::Up(), Vec3::Forward()},
        {"Z before X", Quat::Euler(90, 0, 90), Vec3::Right(), Vec3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is needed because a 90 degree turn uses the sine and cosine of 45 degrees,
        // which have no exact float value.
        EXPECT_VEC3_NEAR(c.rotation * c.input, c.expected, 1e-6f);
    }
}

// Checks the composition rule twice, once on the quaternions themselves and once through their
// effect on a vector.
TEST(QuatAxes, EulerComposesYTimesXTimesZ) {
    // Covers mixed signs, a pitch one degree short of vertical and angles beyond 180, where
    // half-angle signs change.
    const Vec3 angles[] = {{10, 20, 30}, {-45, 120, 75}, {89, 179, -91}, {300, 5, 200}};
    for (Vec3 e : angles) {
        const Quat expected = Quat::AngleAxis(e.y, Vec3::Up()) *
                              Quat::AngleAxis(e.x, Vec3::Right()) *
                              Quat::AngleAxis(e.z, Vec3::Forward());
        EXPECT_SAME_ROTATION(Quat::Euler(e), expected, 1e-6f);
        // a * b applies b first.
        const Vec3 v(0.3f, -0.7f, 0.2f);
        // The left side turns v once with the combined quaternion. The parentheses on the right
        // make it three separate vector rotations, roll then pitch then yaw, so no quaternion
        // product takes part there and the two sides check each other.
        EXPECT_VEC3_NEAR(
            Quat::Euler(e) * v,
            Quat::Euler(0, e.y, 0) * (Quat::Euler(e.x, 0, 0) * (Quat::Euler(0, 0, e.z) * v)),
            1e-6f);
    }
}

// The angles read back are not compared with the input, since different triples can describe one
// rotation: (120, 250, -60) is the same as (60, 70, 120). What must survive is the rotation, with
// each angle in [0, 360).
TEST(QuatEuler, RoundTripsAndReadsBackInRange) {
    // Includes inputs of more than one turn: (730, -370, 1000) is equivalent to (10, 350, 280).
    // The rows just either side of vertical pitch test the changeover between the ordinary
    // read-back and the one for a shared yaw and roll axis.
    const Vec3 angles[] = {
        {0, 0, 0},
        {10, 20, 30},
        {-10, -20, -30},
        {45, 45, 45},
        {180, 0, 0},
        {0, 180, 0},
        {0, 0, 180},
        {180, 180, 180},
        {359.9f, 0.1f, 359.9f},
        {120, 250, -60},
        {730, -370, 1000},
        {1e-4f, -1e-4f, 1e-4f},
        // At and near +-90 degrees of pitch, where yaw and roll share an axis.
        {90, 0, 0},
        {90, 30, 0},
        {90, 30, 20},
        {90, -170, 95},
        {-90, 10, 20},
        {270, 0, 45},
        {89.9f, 10, 20},
        {89.999f, 123, 77},
        {-89.999f, 300, 10},
        {90.001f, 45, 45},
        {269.99f, 80, 260},
    };
    for (Vec3 input : angles) {
        SCOPED_TRACE(::testing::Message() << "Euler" << ::testing::PrintToString(input));
        const Quat q = Quat::Euler(input);
        const Vec3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The bound is strict, so a plain "add 360 if negative" is not enough: -1e-6f + 360
            // rounds to exactly 360 in float and has to wrap to 0.
            EXPECT_LT(e[i], 360.0f);
        }
        // Adding 360 to one angle flips the sign of the whole quaternion, so q and the rebuilt one
        // may differ in sign and still have to match here.
        EXPECT_SAME_ROTATION(Quat::Euler(e), q, 1e-5f);
        // Repeats the comparison in degrees, which also requires Angle to be accurate close to
        // zero.
        EXPECT_LT(Quat::Angle(Quat::Euler(e), q), 1e-3f);
    }
}

// Where several triples fit one rotation, this fixes which one EulerAngles returns. Code that
// stores or displays the angles depends on that choice.
TEST(QuatEuler, ReadsBackExpectedAngles) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    // Negative angles come back with 360 added, so -10 reads as 350. A pitch of 100 is replaced by
    // its twin (180 - 100, 0 + 180, 0 + 180), which is (80, 180, 180).
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 360, 0}, {0, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch past vertical reads as flipped yaw and roll
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // at +90 pitch only yaw - roll is defined; roll reads 0
        {{-90, 30, 20}, {270, 50, 0}},  // at -90 it is yaw + roll
    };
    for (const Case& c : cases) {
        const Vec3 e = Quat::Euler(c.input).EulerAngles();
        // The trace comes after the conversion because its message prints the result as well as
        // the input.
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.input) << " read back as "
                                          << ::testing::PrintToString(e));
        for (int i = 0; i < 3; ++i) {
            // Compare as angles so 359.9999 vs 0 passes.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 1e-3f) << "component " << i;
        }
    }
}

// Shared check for both LookRotation tests: q must be a finite unit quaternion that carries the
// forward axis onto the requested direction. The roll about that direction is left to the caller.
// Pass a non-zero forward, as a rotation cannot turn a unit vector into a zero one.
void ExpectLooksAlong(Quat q, Vec3 forward) {
    EXPECT_TRUE(IsFinite(q));
    EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
    EXPECT_VEC3_NEAR(q * Vec3::Forward(), forward.Normalized(), 1e-5f);
    // Orthonormal frame.
    const Vec3 r = q * Vec3::Right(), u = q * Vec3::Up(), f = q * Vec3::Forward();
    EXPECT_NEAR(Vec3::Dot(r, u), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(u, f), 0.0f, 1e-5f);
    // The cross product equals f rather than -f only when the frame is not mirrored. It also
    // proves r perpendicular to f, the pair the dot products above leave out.
    EXPECT_VEC3_NEAR(Vec3::Cross(r, u), f, 1e-5f);
}

TEST(QuatLookRotation, PointsForwardAndKeepsUpUpright) {
    struct Case {
        Vec3 forward, up;
    };
    // Neither vector has to be unit length, and up need not be perpendicular to forward. The row
    // (0, -1, 0.01) is about 0.57 degrees from straight down, close to parallel with up but still
    // with a defined roll.
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Up()},    {Vec3::Right(), Vec3::Up()},
        {Vec3::Back(), Vec3::Up()},       {Vec3(1, 2, 3), Vec3::Up()},
        {Vec3(0, -1, 0.01f), Vec3::Up()}, {Vec3(5, 0, 0), Vec3(0, 3, 0)},
        {Vec3::Forward(), Vec3(1, 1, 0)}, {Vec3(-2, 1, -1), Vec3(0.2f, 1, 0.3f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.forward) << " up "
                                          << ::testing::PrintToString(c.up));
        const Quat q = Quat::LookRotation(c.forward, c.up);
        ExpectLooksAlong(q, c.forward);
        // The local up leans towards the requested up and the local right stays level with it.
        EXPECT_GT(Vec3::Dot(q * Vec3::Up(), c.up), 0.0f);
        // Right has to be perpendicular to the requested up even when up is tilted towards
        // forward. Normalizing up keeps the tolerance independent of its length, such as 3 in one
        // row.
        EXPECT_NEAR(Vec3::Dot(q * Vec3::Right(), c.up.Normalized()), 0.0f, 1e-5f);
    }
    // With one argument the up vector takes its default, so these two results are pure yaw.
    EXPECT_SAME_ROTATION(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0), 1e-6f);
    EXPECT_SAME_ROTATION(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0), 1e-6f);
}

TEST(QuatLookRotation, DegenerateInputsGiveValidRotations) {
    // A zero forward names no direction, so identity is the agreed answer.
    EXPECT_TRUE(Quat::LookRotation(Vec3()) == Quat::Identity());
    // A length of 1e-7 counts as zero too. Had it been normalized, the result would be a 90 degree
    // yaw, far outside what == accepts.
    EXPECT_TRUE(Quat::LookRotation(Vec3(1e-7f, 0, 0), Vec3::Up()) == Quat::Identity());

    struct Case {
        Vec3 forward, up;
    };
    // In these rows up is parallel to forward, almost so, or zero. Their cross product then gives
    // no usable right axis, and a substitute is needed to avoid dividing by a length near zero.
    const Case parallel[] = {
        {Vec3::Up(), Vec3::Up()},        {Vec3::Down(), Vec3::Up()},
        {Vec3(0, 7, 0), Vec3(0, -2, 0)}, {Vec3::Forward(), Vec3::Forward()},
        {Vec3::Right(), Vec3()},         {Vec3(1e-8f, 1, 0), Vec3::Up()},
    };
    for (const Case& c : parallel) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.forward) << " up "
                                          << ::testing::PrintToString(c.up));
        // The roll is not checked, because with no usable up vector any roll about forward is a
        // valid answer.
        ExpectLooksAlong(Quat::LookRotation(c.forward, c.up), c.forward);
    }
    // Looking straight down with the default up reads as a plain 90 degree pitch.
    EXPECT_SAME_ROTATION(Quat::LookRotation(Vec3::Down()), Quat::Euler(90, 0, 0), 1e-6f);
}

TEST(QuatFromTo, TurnsFromOntoToByTheSmallestAngle) {
    struct Case {
        Vec3 from, to;
    };
    // For opposite vectors the cross product is zero and any perpendicular axis gives a correct
    // half turn. The rows with 1e-4 and 1e-7 sit next to that case, where the cross product is
    // tiny but not zero.
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Right()},
        {Vec3::Up(), Vec3(1, 1, 0)},
        {Vec3(2, 0, 0), Vec3(0, 0, 3)},
        {Vec3(1, 2, 3), Vec3(1, 2, 3) * 4.0f},
        {Vec3(0.3f, -0.2f, 0.9f), Vec3(-0.1f, 0.8f, 0.2f)},
        // Opposite and nearly opposite.
        {Vec3::Forward(), Vec3::Back()},
        {Vec3::Up(), Vec3::Down()},
        {Vec3::Right(), Vec3::Left() * 2.0f},
        {Vec3(1, 2, 3), Vec3(-1, -2, -3)},
        {Vec3(0.3f, -0.2f, 0.9f), Vec3(0.3f, -0.2f, 0.9f) * -5.0f},
        {Vec3::Forward(), Vec3(1e-4f, 0, -1)},
        {Vec3::Forward(), Vec3(1e-7f, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.from) << " -> "
                                          << ::testing::PrintToString(c.to));
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsFinite(q));
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        // Both sides are normalized since only directions matter: (2, 0, 0) onto (0, 0, 3) is a
        // plain 90 degree turn with no scaling.
        EXPECT_VEC3_NEAR(q * c.from.Normalized(), c.to.Normalized(), 1e-5f);
        // An extra twist about the target direction would pass the check above but make the
        // rotation larger. Requiring the angle between the two vectors rules that out.
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(c.from, c.to), 1e-3f);
    }
    // A zero vector on either side has no direction to turn from or to, so the result is identity.
    EXPECT_TRUE(Quat::FromToRotation(Vec3(), Vec3::Up()) == Quat::Identity());
    EXPECT_TRUE(Quat::FromToRotation(Vec3::Up(), Vec3()) == Quat::Identity());
}

TEST(QuatInterpolation, SlerpMidpointsAndEnds) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::AngleAxis(90, Vec3::Up());
    EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up()), 1e-6f);
    EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, Vec3::Up()), 1e-6f);
    EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 0.0f), a, 1e-6f);
    EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 1.0f), b, 1e-6f);
    EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 3.0f), b, 1e-6f);  // clamped
    // Without clamping, t extrapolates along the same arc: 2 times 90 gives 180, and -0.5 gives
    // -45.
    EXPECT_SAME_ROTATION(Quat::SlerpUnclamped(a, b, 2.0f), Quat::AngleAxis(180, Vec3::Up()), 1e-5f);
    EXPECT_SAME_ROTATION(Quat::SlerpUnclamped(a, b, -0.5f), Quat::AngleAxis(-45, Vec3::Up()),
                         1e-5f);

    // Constant angular speed: equal steps cover equal angles.
    const Quat c = Quat::Euler(10, 20, 30);
    const Quat d = Quat::Euler(-60, 140, 5);
    const float total = Quat::Angle(c, d);
    // Visits about 0.1, 0.3, 0.5, 0.7 and 0.9, keeping clear of the ends that are checked above.
    for (float t = 0.1f; t < 1.0f; t += 0.2f) {
        // This separates Slerp from a normalized Lerp, which agrees at the midpoint but runs ahead
        // or behind at the other steps.
        EXPECT_NEAR(Quat::Angle(c, Quat::Slerp(c, d, t)), total * t, 1e-3f);
    }
}

TEST(QuatInterpolation, SlerpAndLerpTakeTheShortWay) {
    const Quat start = Quat::Identity();
    const Quat q = Quat::AngleAxis(90, Vec3::Up());
    const Quat negated(-q.x, -q.y, -q.z, -q.w);  // same rotation, other hemisphere
    // Identity and the negated end have a negative dot product. Blending them as they stand would
    // follow the 270 degree arc and give -135 at the midpoint instead of 45.
    EXPECT_SAME_ROTATION(Quat::Slerp(start, negated, 0.5f), Quat::AngleAxis(45, Vec3::Up()), 1e-6f);
    // At t = 0.5 the normalized straight blend lies on the middle of the arc, so Lerp can be held
    // to the same value as Slerp.
    EXPECT_SAME_ROTATION(Quat::Lerp(start, negated, 0.5f), Quat::AngleAxis(45, Vec3::Up()), 1e-6f);

    // 170 and -170 degrees are 20 degrees apart through 180, not 340 through 0.
    const Quat p170 = Quat::AngleAxis(170, Vec3::Up());
    const Quat m170 = Quat::AngleAxis(-170, Vec3::Up());
    // The half angles are 85 and -85, so the dot product is cos 170, about -0.98. One end has to
    // be negated before blending for the path to pass through 180.
    EXPECT_SAME_ROTATION(Quat::Slerp(p170, m170, 0.5f), Quat::AngleAxis(180, Vec3::Up()), 1e-5f);
    EXPECT_NEAR(Quat::Angle(p170, Quat::Slerp(p170, m170, 0.5f)), 10.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(p170, Quat::Lerp(p170, m170, 0.5f)), 10.0f, 1e-3f);

    const Quat nl = Quat::Lerp(Quat::Euler(10, 0, 0), Quat::Euler(0, 70, 0), 0.3f);
    // A straight blend between two unit quaternions falls inside the unit sphere, so Lerp has to
    // normalize its result.
    EXPECT_NEAR(Length(nl), 1.0f, 1e-6f);
    EXPECT_SAME_ROTATION(Quat::Lerp(start, q, 7.0f), q, 1e-6f);  // clamped
}

TEST(QuatInverse, UndoesRotation) {
    // The last entry is given by component but is still unit length: 0.04 + 0.16 + 0.16 + 0.64 =
    // 1.
    const Quat rotations[] = {Quat::Euler(10, 20, 30), Quat::AngleAxis(170, Vec3(1, -2, 0.5f)),
                              Quat::Identity(), Quat(0.2f, 0.4f, 0.4f, 0.8f)};
    const Vec3 v(1.5f, -2.0f, 0.25f);
    for (Quat q : rotations) {
        EXPECT_SAME_ROTATION(q * Quat::Inverse(q), Quat::Identity(), 1e-6f);
        // Quaternion products depend on order, so the inverse is checked on both sides.
        EXPECT_SAME_ROTATION(Quat::Inverse(q) * q, Quat::Identity(), 1e-6f);
        EXPECT_VEC3_NEAR(Quat::Inverse(q) * (q * v), v, 1e-5f);
    }
    // Non-unit input: the true inverse, so the product is exactly identity.
    const Quat scaled(0.0f, 2.0f, 0.0f, 2.0f);
    // The squared length is 8, so the inverse is the conjugate divided by 8, (0, -0.25, 0, 0.25),
    // and w becomes 0.5 + 0.5 = 1. The conjugate alone would give w = 8, which is why the
    // components are read directly.
    const Quat product = scaled * Quat::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(product.y, 0.0f, 1e-6f);
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN;
    // identity is returned instead.
    EXPECT_TRUE(Quat::Inverse(Quat(0, 0, 0, 0)) == Quat::Identity());
}

TEST(QuatAngle, MeasuresTheRelativeRotation) {
    struct Case {
        Quat a, b;
        float expected;
    };
    const Quat q = Quat::Euler(30, 60, 90);
    // The 0.01 degree row rules out a plain arccosine of the dot product: the cosine of 0.005
    // degrees rounds to 1 in float, which would read as 0. In the row with q on both sides, q
    // cancels and leaves the 25 degree turn.
    const Case cases[] = {
        {Quat::Identity(), Quat::AngleAxis(30, Vec3(1, 2, 3)), 30.0f},
        {q, q, 0.0f},
        {q, Quat(-q.x, -q.y, -q.z, -q.w), 0.0f},  // q and -q are the same rotation
        {Quat::AngleAxis(170, Vec3::Up()), Quat::AngleAxis(-170, Vec3::Up()), 20.0f},
        {Quat::Identity(), Quat::AngleAxis(180, Vec3::Right()), 180.0f},
        {q, q * Quat::AngleAxis(25, Vec3::Right()), 25.0f},
        {Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up()), 0.01f},  // small angles stay exact
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quat::Angle(c.a, c.b), c.expected, 1e-3f);
        // Swapping the arguments must give the same unsigned angle.
        EXPECT_NEAR(Quat::Angle(c.b, c.a), c.expected, 1e-3f);
    }
}

TEST(QuatRotateTowards, StepsByAtMostMaxDegrees) {
    const Quat from = Quat::Identity();
    const Quat to = Quat::AngleAxis(90, Vec3::Up());
    const Quat step = Quat::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quat::Angle(from, step), 30.0f, 1e-3f);
    // Together with the check above, 30 + 60 = 90 shows that the step lies on the direct path and
    // not merely 30 degrees off in some direction.
    EXPECT_NEAR(Quat::Angle(step, to), 60.0f, 1e-3f);
    // A limit larger than the remaining 90 degrees stops at the target and does not overshoot.
    EXPECT_SAME_ROTATION(Quat::RotateTowards(from, to, 120.0f), to, 1e-6f);
    // No angle remains here, so a step fraction of 5 / 0 must not reach the result. The zero
    // tolerance asks for the target without any rounding.
    EXPECT_SAME_ROTATION(Quat::RotateTowards(to, to, 5.0f), to, 0.0f);
}

TEST(QuatAngleAxis, ToAngleAxisRoundTrips) {
    struct Case {
        float degrees;
        Vec3 axis;
    };
    // The angles stay between 0 and 180, because a turn about an axis equals the opposite turn
    // about the reversed axis and a row outside that range could read back as the other pair.
    const Case cases[] = {
        {90, Vec3::Up()}, {30, Vec3(1, 2, 3)}, {179, Vec3(-1, 0, 1)}, {0.5f, Vec3::Forward()}};
    for (const Case& c : cases) {
        float degrees = 0.0f;
        Vec3 axis;
        Quat::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        EXPECT_VEC3_NEAR(axis, c.axis.Normalized(), 1e-5f);
    }
    // Starts at -1 so that the check for 0 proves the output was written.
    float degrees = -1.0f;
    Vec3 axis;
    Quat::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    // Identity has no axis of its own, so only a finite one is required, not a particular
    // direction.
    EXPECT_TRUE(IsFinite(axis));
    // With a zero axis the angle is ignored and no rotation results.
    EXPECT_TRUE(Quat::AngleAxis(45, Vec3()) == Quat::Identity());
}

TEST(QuatBasics, NormalizeAndApproximateEquality) {
    // The length is 5, so z and w become 3/5 and 4/5.
    const Quat n = Quat::Normalize(Quat(0, 0, 3, 4));
    EXPECT_NEAR(n.z, 0.6f, 1e-6f);
    EXPECT_NEAR(n.w, 0.8f, 1e-6f);
    EXPECT_NEAR(Length(Quat(1, 2, 3, 4).Normalized()), 1.0f, 1e-6f);
    EXPECT_TRUE(Quat::Normalize(Quat(0, 0, 0, 0)) == Quat::Identity());
    EXPECT_TRUE(Quat().w == 1.0f && Quat().x == 0.0f);

    // Equality means a dot product above 1 - 1e-6, i.e. under about 0.16 degrees apart.
    EXPECT_TRUE(Quat::AngleAxis(0.05f, Vec3::Up()) == Quat::Identity());
    // At 0.5 degrees the dot product is the cosine of 0.25 degrees, about 1 - 9.5e-6, which falls
    // below the limit. At 0.05 degrees the gap is a hundred times smaller.
    EXPECT_FALSE(Quat::AngleAxis(0.5f, Vec3::Up()) == Quat::Identity());
    EXPECT_TRUE(Quat::AngleAxis(0.5f, Vec3::Up()) != Quat::Identity());
}

}  // namespace
}  // namespace engine
