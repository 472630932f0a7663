/*
 * Pins down the scalar helpers of Mathf, mostly with tables that pair inputs with results and
 * include edge cases such as NaN, infinities, ties and empty ranges. EXPECT_EQ is used where the
 * result must be exact, and a tolerance where rounding is expected. SmoothDamp keeps its state in
 * a velocity that the caller passes back in frame after frame, so most of its tests go through
 * RunSmoothDamp, which plays a whole motion and records what went wrong on the way.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Serves as input and not as an expected value, because NaN equals nothing, itself included.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathfConstants, EpsilonIsTheSmallestDenormal) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // No float lies between 0 and the smallest denormal, and the halfway value rounds to the even
    // neighbor, 0.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0.0f);
}

TEST(MathfApproximately, RelativeToleranceWithDenormalFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The difference must be strictly below the larger of 1e-6 times the magnitude and 8
    // denormals: 7 denormals from zero pass and 8 fail. The 1e-30 rows show the relative part
    // still at work where a fixed tolerance would call everything equal. Infinity minus infinity
    // is NaN, so equal infinities need more than a difference test.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, std::nextafter(1.0f, 2.0f), true},
        {1.0f, 1.0000005f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // tolerance scales with magnitude: 1e-6 * 1e6 = 1
        {1e6f, 1e6f + 2.0f, false},
        {1e-30f, 1.0000005e-30f, true},
        {1e-30f, 1.00001e-30f, false},
        {0.0f, -0.0f, true},
        {0.0f, Mathf::Epsilon * 7.0f, true},  // floor is 8 denormals
        {0.0f, Mathf::Epsilon * 8.0f, false},
        {0.0f, 1e-40f, false},
        {-1.0f, 1.0f, false},
        {Mathf::Infinity, Mathf::Infinity, true},
        {Mathf::Infinity, Mathf::NegativeInfinity, false},
        {kNaN, kNaN, false},
        {kNaN, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfRounding, RoundHalfToEven) {
    struct Case {
        float value;
        float expected;
    };
    // Ties go to the even neighbor, so 2.5 gives 2 and 3.5 gives 4. For 0.49999997, adding 0.5
    // already rounds to 1, so floor(x + 0.5) would wrongly give 1. 16777217 is 2^24 + 1, which a
    // float can't hold, so the literal itself becomes 16777216.
    const Case cases[] = {
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-2.5f, -2.0f},
        {-3.5f, -4.0f},
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {-0.5f, -0.0f},
        {-1.5f, -2.0f},
        {2.4f, 2.0f},
        {2.6f, 3.0f},
        {-2.4f, -2.0f},
        {-2.6f, -3.0f},
        {0.0f, 0.0f},
        {7.0f, 7.0f},
        {0.49999997f, 0.0f},
        {4194304.5f, 4194304.0f},  // 2^22 + 0.5: halves still exist at this magnitude
        {4194305.5f, 4194306.0f},
        {16777217.0f, 16777216.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        // The integer version has to follow the same tie rule.
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(MathfRounding, ToIntConversionsSaturateAndMapNaNToZero) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
    // Casting NaN or an out-of-range float to int is undefined in C++, so these inputs have to be
    // handled before the cast.
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // -2^31 is exactly representable as a float, so this is an ordinary conversion at the edge of
    // the range.
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), INT_MIN);
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it takes the positive branch too. Sign has no zero
    // result here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(Mathf::NegativeInfinity), -1.0f);
}

TEST(MathfClamp, MixedArgumentTypesPickTheRightOverload) {
    // Clamp(x, 0, 1) with a float x must clamp as float, not truncate to int.
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    // EXPECT_EQ can't tell 1.0f from an int 1, so the return type is checked separately, at
    // compile time.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.25f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    // A double, a float and an int together must still resolve to one overload.
    EXPECT_EQ(Mathf::Clamp(-0.5, 0.0f, 1), 0.0f);
    EXPECT_EQ(Mathf::Min(2.5f, 3), 2.5f);
    EXPECT_EQ(Mathf::Max(2.5f, 3), 3.0f);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.75f), 0.75f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
}

TEST(MathfTrig, InverseTrigClampsRoundedInputs) {
    // The literal is the next float above 1, as rounding in a dot product of unit vectors can
    // produce. Plain acos would return NaN for it.
    EXPECT_EQ(Mathf::Acos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Acos(-1.0000001f), Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Asin(1.0000001f), Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, -1.0f), 0.75f * Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(MathfInterpolation, LerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    // 10 + (20 - 10) * 2 = 30, past the end because the factor isn't clamped.
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);

    struct Case {
        float a, b, value, expected;
    };
    // The formula is (value - a) / (b - a), and a reversed range works too: (2.5 - 10) / (0 - 10)
    // = 0.75. Results outside 0 to 1 are clamped.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
        {0.0f, 10.0f, 20.0f, 1.0f}, {5.0f, 5.0f, 5.0f, 0.0f},  // degenerate range: 0, not NaN
        {5.0f, 5.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected)
            << c.a << ", " << c.b << ", " << c.value;
    }
}

TEST(MathfInterpolation, SmoothStepEasesBetweenClampedEnds) {
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The easing is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times 10 gives 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfWrapping, RepeatTable) {
    struct Case {
        float t, length, expected;
    };
    // Repeat is t - floor(t / length) * length, so negative input wraps upward: -10 / 360 floors
    // to -1, and -10 + 360 = 350. The C++ remainder would keep the sign and give -10.
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {720.0f, 360.0f, 0.0f},
        {360.0f, 360.0f, 0.0f},  {0.0f, 360.0f, 0.0f},     {5.5f, 2.0f, 1.5f},
        {-0.5f, 2.0f, 1.5f},     {3.0f, 0.0f, 0.0f},      // zero length: 0, not NaN
        {3.0f, -1.0f, 0.0f},     {-1e-8f, 360.0f, 0.0f},  // would round to exactly 360; stays in
                                                          // [0, length)
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " % " << c.length;
    }
}

TEST(MathfWrapping, PingPongTable) {
    struct Case {
        float t, length, expected;
    };
    // The value climbs to length and falls back, with a period of 2 * length. For t = 3 and length
    // 2 it is on the way down: 4 - 3 = 1. For t = -1 it first wraps to 3 and gives the same 1.
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f},  {1.0f, 2.0f, 1.0f},  {2.0f, 2.0f, 2.0f},
        {3.0f, 2.0f, 1.0f},  {4.0f, 2.0f, 0.0f},  {5.5f, 2.0f, 1.5f},
        {-1.0f, 2.0f, 1.0f}, {-3.0f, 2.0f, 1.0f}, {2.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.expected) << c.t << ", " << c.length;
    }
}

TEST(MathfAngles, DeltaAngleTable) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180, so a half turn is reported as +180 in both directions.
    // From -1000 to 1000 the difference 2000 leaves 200 after whole turns, and 200 - 360 = -160.
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f},       {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},       {180.0f, 0.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},       {720.0f, 30.0f, 30.0f},
        {0.0f, 181.0f, -179.0f}, {-1000.0f, 1000.0f, -160.0f}, {45.0f, 45.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
    // The uneven steps bring in many differences that aren't round numbers, over several turns in
    // both directions.
    for (float current = -720.0f; current <= 720.0f; current += 37.3f) {
        for (float target = -720.0f; target <= 720.0f; target += 41.7f) {
            const float d = Mathf::DeltaAngle(current, target);
            ASSERT_GE(d, -180.0f);
            ASSERT_LE(d, 180.0f);
            // current + d points the same way as target.
            ASSERT_NEAR(std::cos((current + d) * Mathf::Deg2Rad), std::cos(target * Mathf::Deg2Rad),
                        1e-4f);
            ASSERT_NEAR(std::sin((current + d) * Mathf::Deg2Rad), std::sin(target * Mathf::Deg2Rad),
                        1e-4f);
        }
    }
}

TEST(MathfAngles, LerpAndMoveTowardsAngleGoTheShortWay) {
    // The result may be 360 rather than 0, because LerpAngle adds to the start angle without
    // wrapping: 350 + 20 * 0.5. DeltaAngle removes the whole turn.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.25f), 355.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);  // lands on target itself
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathfMoveTowards, StepsWithoutOvershoot) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    // A negative step moves away from the target instead of being clamped to 0.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 1.0f), 5.0f);
}

// Runs SmoothDamp for `seconds` and checks every frame for overshoot and monotonic approach.
struct DampRun {
    // State after the last frame.
    float position;
    float velocity;
    // The flags cover the whole run: once a frame changes one, later frames don't change it back.
    bool overshot = false;
    bool reversed = false;
    bool finite = true;
};

// Plays about seconds / dt frames of SmoothDamp from a given position and velocity. The starting
// position must differ from the target, since the sign of their difference defines which way is
// forward.
DampRun RunSmoothDamp(float from, float to, float smoothTime, float maxSpeed, float dt,
                      float seconds, float initialVelocity = 0.0f) {
    DampRun run{from, initialVelocity};
    // Rounded, not truncated, because a quotient such as 0.5 / (1 / 600) could land just below 300
    // and lose a frame.
    const int steps = static_cast<int>(std::lround(seconds / dt));
    // Multiplying by the direction lets one pair of comparisons serve rising and falling motion.
    const float direction = to > from ? 1.0f : -1.0f;
    for (int i = 0; i < steps; ++i) {
        const float before = run.position;
        // The velocity is updated in place and carried into the next frame; with a fresh one the
        // motion would restart from rest each time.
        run.position = Mathf::SmoothDamp(run.position, to, run.velocity, smoothTime, maxSpeed, dt);
        // Both comparisons are strict, so landing exactly on the target or standing still is
        // allowed.
        if ((run.position - to) * direction > 0.0f) run.overshot = true;
        if ((run.position - before) * direction < 0.0f) run.reversed = true;
        // NaN makes both comparisons above false, so it needs a check of its own.
        if (!std::isfinite(run.position) || !std::isfinite(run.velocity)) run.finite = false;
    }
    return run;
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershootForAnyStep) {
    const float smoothTimes[] = {0.05f, 0.3f, 1.0f};
    // The longest step, 2 s, is forty times the shortest smooth time, far beyond what a plain
    // explicit spring step could take.
    const float steps[] = {1.0f / 240.0f, 1.0f / 60.0f, 0.1f, 0.5f, 2.0f};
    for (float smoothTime : smoothTimes) {
        for (float dt : steps) {
            for (float to : {10.0f, -10.0f}) {
                // Twenty smooth times let the spring settle, and the extra 4 s add frames for
                // coarse steps: 5 s at dt = 2 gives 3 frames, where 1 s would give a single one.
                const DampRun run = RunSmoothDamp(0.0f, to, smoothTime, Mathf::Infinity, dt,
                                                  20.0f * smoothTime + 4.0f);
                SCOPED_TRACE(::testing::Message()
                             << "smoothTime " << smoothTime << ", dt " << dt << ", to " << to);
                EXPECT_TRUE(run.finite);
                EXPECT_FALSE(run.overshot);
                EXPECT_FALSE(run.reversed);
                EXPECT_NEAR(run.position, to, 1e-3f);
                EXPECT_NEAR(run.velocity, 0.0f, 1e-2f);
            }
        }
    }
}

TEST(MathfSmoothDamp, MomentumTowardsTargetDoesNotCarryPastIt) {
    // Arriving fast (50 units/s with 10 to go) is where the raw spring step overshoots.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.5f}) {
        for (float to : {10.0f, -10.0f}) {
            const DampRun run =
                RunSmoothDamp(0.0f, to, 0.5f, Mathf::Infinity, dt, 5.0f, to > 0 ? 50.0f : -50.0f);
            SCOPED_TRACE(::testing::Message() << "dt " << dt << ", to " << to);
            EXPECT_FALSE(run.overshot);
            // Exact equality holds because the frame that would cross the target ends on it with
            // zero velocity, rather than creeping closer.
            EXPECT_EQ(run.position, to);
            EXPECT_EQ(run.velocity, 0.0f);
        }
    }
}

TEST(MathfSmoothDamp, FollowsCriticallyDampedCurve) {
    // A critically damped spring with omega = 2 / smoothTime has (1 + 2) e^-2 = 40.6% of the
    // distance left after smoothTime seconds.
    const DampRun run = RunSmoothDamp(0.0f, 10.0f, 0.5f, Mathf::Infinity, 1.0f / 600.0f, 0.5f);
    // The expected position is 10 * (1 - 0.406) = 5.94. The step of 1/600 s keeps the error of the
    // stepping well inside the tolerance.
    EXPECT_NEAR(run.position, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.05f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTravel) {
    const DampRun free = RunSmoothDamp(0.0f, 100.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 1.0f);
    const DampRun capped = RunSmoothDamp(0.0f, 100.0f, 0.3f, 5.0f, 1.0f / 60.0f, 1.0f);
    EXPECT_GT(free.position, 50.0f);
    // At 5 units/s for 1 s the travel is at most 5, plus some slack. The lower bound of 2 shows
    // that the cap slows the motion but doesn't stop it.
    EXPECT_LE(capped.position, 5.0f * 1.0f + 0.1f);
    EXPECT_GT(capped.position, 2.0f);
    EXPECT_FALSE(capped.overshot);
}

TEST(MathfSmoothDamp, DegenerateTimesStayFinite) {
    float velocity = 0.0f;
    // Zero smooth time is clamped to 0.0001: all but arrives in one frame, no division by zero.
    const float snapped =
        Mathf::SmoothDamp(0.0f, 5.0f, velocity, 0.0f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(snapped, 5.0f, 1e-3f);
    EXPECT_LE(snapped, 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    // No time passing changes nothing, even when already on target.
    velocity = 2.0f;
    // With dt = 0 a velocity worked out as distance over time would be 0 / 0, so the 2 passed in
    // has to come back unchanged.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 2.0f);
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, AngleVersionGoesTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    // Starts at the initial angle, so a single frame in the wrong direction pulls it below 350.
    float lowest = angle;
    for (int i = 0; i < 600; ++i) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        lowest = Mathf::Min(lowest, angle);
    }
    EXPECT_GE(lowest, 350.0f);  // went up through 360, not down through 180
    // The angle isn't wrapped and settles near 370, which is the same direction as 10.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(MathfPowerOfTwo, Tables) {
    struct Case {
        int value;
        bool isPower;
        int next;
        int closest;
    };
    // Zero and negative input give 0 for both neighbors. In ClosestPowerOfTwo a tie goes up: 6 is
    // 2 away from both 4 and 8 and gives 8, while 11 is 3 from 8 and 5 from 16 and gives 8. 1 <<
    // 30 is the largest power of two an int can hold, so NextPowerOfTwo must not step beyond it.
    const Case cases[] = {
        {0, false, 0, 0},         {1, true, 1, 1},
        {2, true, 2, 2},          {3, false, 4, 4},
        {5, false, 8, 4},         {6, false, 8, 8},
        {7, false, 8, 8},         {11, false, 16, 8},
        {12, false, 16, 16},      {1000, false, 1024, 1024},
        {1024, true, 1024, 1024}, {1025, false, 2048, 1024},
        {-4, false, 0, 0},        {1 << 30, true, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(MathfGamma, SrgbCurvesMatchKnownValuesAndRoundTrip) {
    EXPECT_EQ(Mathf::LinearToGammaSpace(0.0f), 0.0f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(1.0f), 1.0f, 1e-6f);
    // Above the toe the curve is 1.055 * v^(1 / 2.4) - 0.055.
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.5f), 0.735357f, 1e-5f);
    // Near black the sRGB curve is a straight line: 0.002 * 12.92 = 0.02584. The inverse below
    // divides: 0.04 / 12.92 = 0.0030960.
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.002f), 0.02584f, 1e-6f);  // linear toe
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.04f), 0.0030960f, 1e-6f);
    EXPECT_EQ(Mathf::GammaToLinearSpace(-1.0f), 0.0f);
    // 1/64 is exact in binary, so the sum reaches exactly 1 and the upper end is included.
    for (float v = 0.0f; v <= 1.0f; v += 1.0f / 64.0f) {
        EXPECT_NEAR(Mathf::GammaToLinearSpace(Mathf::LinearToGammaSpace(v)), v, 1e-5f) << v;
    }
}

TEST(MathfGamma, GammaKeepsSignAndPassesOutOfRangeValues) {
    EXPECT_NEAR(Mathf::Gamma(0.5f, 1.0f, 2.2f), 0.217638f, 1e-5f);
    EXPECT_NEAR(Mathf::Gamma(-0.5f, 1.0f, 2.2f), -0.217638f, 1e-5f);
    // The value is scaled by the maximum, raised to the power and scaled back: (5 / 10)^2 * 10 =
    // 2.5.
    EXPECT_NEAR(Mathf::Gamma(5.0f, 10.0f, 2.0f), 2.5f, 1e-5f);
    // Beyond the maximum the value passes through unchanged.
    EXPECT_EQ(Mathf::Gamma(2.0f, 1.0f, 2.2f), 2.0f);
    // A maximum of 0 must not lead to 0 / 0.
    EXPECT_EQ(Mathf::Gamma(0.0f, 0.0f, 2.0f), 0.0f);
}

}  // namespace
}  // namespace engine
