/*
 * Checks a keyframed float curve by building it from key lists, factory functions or AddKey,
 * sampling it through Evaluate, and comparing the samples with closed-form values or with a second
 * curve. The early tests fix the shape between keys, including weighted handles and steps, then
 * come wrapping outside the keyed span and editing of the key list. Each test builds its own
 * curves, so they can run in any order. Where bad input should be logged, a LogCapture is created
 * before the call that logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // The non-zero tangents and repeating wrap modes are deliberate: a single key spans no time,
    // so there is nothing to repeat and no slope may leak out on either side.
    AnimationCurve one({Keyframe{2.0f, 7.5f, 4.0f, -3.0f}});
    one.preWrapMode = WrapMode::Loop;
    one.postWrapMode = WrapMode::PingPong;
    for (float t : {-100.0f, 1.9f, 2.0f, 2.1f, 1e9f}) EXPECT_EQ(one.Evaluate(t), 7.5f);
}

TEST(AnimationCurve, PassesThroughItsKeysAndClampsOutside) {
    // The modes are mixed so that plain and weighted segments meet in one curve. Only the last
    // segment is weighted, with 0.8 leaving the key at 2 and 0.1 arriving at 3.5.
    AnimationCurve curve({Keyframe{0.0f, 1.0f, 0.0f, 5.0f}, Keyframe{0.5f, -2.0f, -8.0f, 3.0f},
                          Keyframe{2.0f, 4.0f, 1.0f, 1.0f, 1.0f / 3.0f, 0.8f, WeightedMode::Out},
                          Keyframe{3.5f, 0.25f, 0.0f, 0.0f, 0.1f, 0.5f, WeightedMode::Both}});
    for (const Keyframe& k : curve.keys()) EXPECT_NEAR(curve.Evaluate(k.time), k.value, 1e-6f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 1.0f);
    // An infinite time has to be clamped before any arithmetic on it, since infinity minus
    // infinity or zero times infinity gives NaN.
    EXPECT_EQ(curve.Evaluate(-kInf), 1.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 0.25f);
    EXPECT_EQ(curve.Evaluate(kInf), 0.25f);
}

TEST(AnimationCurve, LinearIsStraight) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 5.0f);
    for (float t = 0.0f; t <= 2.0f; t += 0.125f) EXPECT_NEAR(line.Evaluate(t), 5.0f * t, 1e-5f);

    const AnimationCurve falling = AnimationCurve::Linear(-3.0f, 4.0f, 1.0f, -4.0f);
    // The slope is (-4 - 4) / (1 + 3) = -2, so two units after the start the value is 4 - 4 = 0.
    EXPECT_NEAR(falling.Evaluate(-1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(falling.Evaluate(0.0f), -2.0f, 1e-6f);
}

TEST(AnimationCurve, EaseInOutIsSymmetricAndFlatAtTheEnds) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_NEAR(ease.Evaluate(2.0f), 4.0f, 1e-6f);
    for (float d = 0.05f; d < 1.0f; d += 0.1f) {
        // Point symmetry about the middle (2, 4): the rise after d from the start equals what is
        // still missing at d before the end.
        EXPECT_NEAR(ease.Evaluate(1.0f + d) - 2.0f, 6.0f - ease.Evaluate(3.0f - d), 1e-5f);
    }
    // Zero end slopes: a small step from the end moves the value by far less than linear.
    EXPECT_LT(ease.Evaluate(1.01f) - 2.0f, 0.01f * 2.0f * 0.1f);
    // The straight line would have slope (6 - 2) / (3 - 1) = 2, so 0.01 of time moves it 0.02; the
    // bound is a tenth of that, and the eased curve moves about 0.0003.
    EXPECT_LT(6.0f - ease.Evaluate(2.99f), 0.01f * 2.0f * 0.1f);
    // It is also monotone between the ends.
    float prev = ease.Evaluate(1.0f);
    for (float t = 1.05f; t <= 3.0f; t += 0.05f) {
        EXPECT_GE(ease.Evaluate(t), prev);
        prev = ease.Evaluate(t);
    }

    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 4.0f, -1.5f);
    for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 9.0f}) EXPECT_EQ(flat.Evaluate(t), -1.5f);
}

// With handles a third of the way in, the time controls are 0, 1/3, 2/3, 1 and time becomes linear
// in the Bezier parameter, which leaves the ordinary Hermite cubic.
TEST(AnimationCurve, WeightsOfOneThirdMatchTheUnweightedShape) {
    const std::vector<Keyframe> base{{0.0f, 0.0f, 2.0f, 2.0f},
                                     {1.5f, 3.0f, -1.0f, 4.0f},
                                     {2.0f, -1.0f, 6.0f, -6.0f},
                                     {5.0f, 2.0f, 0.5f, 0.5f}};
    const AnimationCurve plain(base);
    // In and Out weight just one end of each segment, so these also check that the unweighted end
    // is treated as one third.
    for (WeightedMode mode : {WeightedMode::In, WeightedMode::Out, WeightedMode::Both}) {
        std::vector<Keyframe> keys = base;
        for (Keyframe& k : keys) k.weightedMode = mode;
        const AnimationCurve weighted(keys);
        for (float t = 0.0f; t <= 5.0f; t += 0.01f) {
            // ASSERT stops at the first mismatch instead of reporting hundreds of samples.
            ASSERT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4f)
                << "t=" << t << " mode=" << static_cast<int>(mode);
        }
    }
}

TEST(AnimationCurve, WeightedSegmentsFollowTheirBezier) {
    // Keys (2, 10) and (6, 30) with flat tangents and handle weight w on both sides. The
    // segment is the Bezier with time controls 0, w, 1-w, 1 and value controls 0, 0, 1, 1
    // (in segment units); pick a parameter u, compute the point, and the curve must pass
    // through it. w = 1 makes the time slope vanish at u = 0.5, which a bare Newton solve
    // trips over.
    struct Case {
        float w, u;
    };
    // w = 0 puts the handles on the keys, which makes x equal y and the segment a straight line.
    for (Case c : {Case{0.5f, 0.25f}, Case{0.5f, 0.8f}, Case{0.9f, 0.3f}, Case{1.0f, 0.5f},
                   Case{1.0f, 0.2f}, Case{0.0f, 0.6f}, Case{0.05f, 0.1f}}) {
        const double u = c.u, v = 1.0 - u;
        const double x = 3 * v * v * u * c.w + 3 * v * u * u * (1 - c.w) + u * u * u;
        const double y = 3 * v * u * u + u * u * u;
        // Only the two sides facing the segment are weighted; the 1/3 values belong to the outer
        // sides and play no part.
        AnimationCurve curve({Keyframe{2, 10, 0, 0, 1.0f / 3.0f, c.w, WeightedMode::Out},
                              Keyframe{6, 30, 0, 0, c.w, 1.0f / 3.0f, WeightedMode::In}});
        // For w = 0.5, u = 0.25: x = 0.296875 and y = 0.15625, so the curve at time 3.1875 must be
        // 13.125.
        EXPECT_NEAR(curve.Evaluate(static_cast<float>(2 + 4 * x)), 10 + 20 * y, 1e-3)
            << "w=" << c.w << " u=" << c.u;
    }

    // Heavier handles pull the curve towards its flat ends compared with the plain shape.
    const AnimationCurve plain({Keyframe{0, 0}, Keyframe{1, 1}});
    const AnimationCurve heavy({Keyframe{0, 0, 0, 0, 0.9f, 0.9f, WeightedMode::Both},
                                Keyframe{1, 1, 0, 0, 0.9f, 0.9f, WeightedMode::Both}});
    // The plain curve is 3t² - 2t³, which gives 0.104 at 0.2 and 0.896 at 0.8.
    EXPECT_LT(heavy.Evaluate(0.2f), plain.Evaluate(0.2f) - 0.01f);
    EXPECT_GT(heavy.Evaluate(0.8f), plain.Evaluate(0.8f) + 0.01f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    // An infinite tangent on either side facing the segment is enough, whatever its sign. The jump
    // comes exactly at the right key, whose own value already applies there.
    const AnimationCurve outStep({Keyframe{0, 1, 0, kInf}, Keyframe{1, 5, 0, 0}});
    const AnimationCurve inStep({Keyframe{0, 1, 0, 0}, Keyframe{1, 5, -kInf, 0}});
    for (const AnimationCurve* c : {&outStep, &inStep}) {
        EXPECT_EQ(c->Evaluate(0.0f), 1.0f);
        EXPECT_EQ(c->Evaluate(0.5f), 1.0f);
        EXPECT_EQ(c->Evaluate(0.999f), 1.0f);
        EXPECT_EQ(c->Evaluate(1.0f), 5.0f);
    }
}

TEST(AnimationCurve, WrapModesRepeatTheKeyedSpan) {
    struct Case {
        WrapMode pre, post;
        float t, expected;
    };
    // The keyed span is [1, 3] with value t - 1 (a straight line).
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, 0.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::Clamp, 4.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 8.25f, 1.25f},
        {WrapMode::Loop, WrapMode::Loop, 5.0f, 0.0f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, -6.0f, 1.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 7.25f, 1.75f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -2.0f, 1.0f},
        // Each side follows its own mode.
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 3.5f, 2.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 0.5f, 0.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.5f},
    };
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    for (const Case& c : cases) {
        // One curve is reused for all cases, so a change of mode has to take effect at the next
        // Evaluate.
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f)
            << "t=" << c.t << " pre=" << static_cast<int>(c.pre)
            << " post=" << static_cast<int>(c.post);
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRejectsTakenTimes) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed, or -1 when it is refused; later keys shift
    // up.
    EXPECT_EQ(curve.AddKey(Keyframe{3.0f, 30.0f}), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 10.0f}), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{2.0f, 20.0f}), 1);
    EXPECT_EQ(curve.AddKey(Keyframe{4.0f, 40.0f}), 3);
    EXPECT_EQ(curve.AddKey(Keyframe{2.0f, 99.0f}), -1);
    // NaN compares false with everything, so it has no place in a time-ordered list.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    ASSERT_EQ(curve.length(), 4);
    for (int i = 0; i < curve.length(); ++i) {
        EXPECT_EQ(curve[i].time, i + 1.0f);
        // Also shows that the refused 99 did not overwrite the 20 at time 2.
        EXPECT_EQ(curve[i].value, 10.0f * (i + 1));
    }

    // A copy is independent of the original.
    AnimationCurve copy = curve;
    copy.RemoveKey(0);
    EXPECT_EQ(curve.size(), 4u);
    EXPECT_EQ(copy.size(), 3u);
}

TEST(AnimationCurve, AddKeyByValueGetsSmoothTangents) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 8.0f);
    // The neighbours (0, 0) and (4, 8) give slope 2, so the new key must not bend the line.
    EXPECT_EQ(line.AddKey(1.0f, 2.0f), 1);
    EXPECT_EQ(line.AddKey(6.0f, 12.0f), 3);  // after the last key: slope from its neighbour
    // The stretch from 4 to 6 is straight only if the old last key also leaves with slope 2.
    for (float t = 0.0f; t <= 6.0f; t += 0.25f) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f);
}

TEST(AnimationCurve, MoveAndRemoveKeys) {
    AnimationCurve curve({Keyframe{0, 0}, Keyframe{1, 1}, Keyframe{2, 2}});
    // The returned index is the one after re-sorting: the times become 1, 2, 5.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{5, 50}), 2);
    EXPECT_EQ(curve[2].time, 5.0f);
    EXPECT_EQ(curve[0].time, 1.0f);

    // Onto a taken time: the key keeps its old time but takes the new value.
    EXPECT_EQ(curve.MoveKey(2, Keyframe{1, 77}), 2);
    EXPECT_EQ(curve[2].time, 5.0f);
    EXPECT_EQ(curve[2].value, 77.0f);

    LogCapture log;
    // Index 3 is one past the end. This call and the next each log one error and leave the keys
    // alone.
    EXPECT_EQ(curve.MoveKey(3, Keyframe{9, 9}), -1);
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(curve.RemoveKey(1));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[1].time, 5.0f);
}

TEST(AnimationCurve, UnsortedDesignerKeysAreSortedAndRepeatsDropped) {
    LogCapture log;
    // One list holds three faults: wrong order, a repeated time and a NaN time. They share a
    // single warning, and five keys shrink to three.
    const AnimationCurve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{2, 99},
                                Keyframe{std::nanf(""), 5}, Keyframe{1, 10}});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    EXPECT_EQ(curve[2].value, 20.0f);  // the first of the repeated times is kept
}

}  // namespace
}  // namespace engine
