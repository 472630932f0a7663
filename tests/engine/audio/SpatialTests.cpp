// Distance attenuation and pan, as computed and as heard in the mix.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "AudioTestUtil.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/Spatial.h"
#include "engine/audio/synth/Synth.h"

using engine::ListenerPose;
using engine::Mixer;
using engine::PcmData;
using engine::Vec3;
using engine::VoiceParams;

namespace {

struct RolloffCase {
    float distance, minDistance, maxDistance, gain;
};

class Rolloff : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(Rolloff, IsInverseDistanceBetweenMinAndMax) {
    const auto& c = GetParam();
    EXPECT_NEAR(engine::LogRolloff(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Spatial, Rolloff,
    ::testing::Values(RolloffCase{0.0f, 1.0f, 500.0f, 1.0f},          // at the listener
                      RolloffCase{1.0f, 1.0f, 500.0f, 1.0f},          // at minDistance
                      RolloffCase{2.0f, 1.0f, 500.0f, 0.5f},          // each doubling halves
                      RolloffCase{8.0f, 2.0f, 500.0f, 0.25f},         // relative to minDistance
                      RolloffCase{20.0f, 2.0f, 15.0f, 2.0f / 15.0f},  // held beyond max
                      RolloffCase{1e9f, 2.0f, 15.0f, 2.0f / 15.0f},
                      RolloffCase{5.0f, 0.0f, 500.0f, 1e-4f / 5.0f},  // min clamped above 0
                      RolloffCase{5.0f, 10.0f, 2.0f, 1.0f},           // max below min acts as min
                      RolloffCase{NAN, 1.0f, 500.0f, 1.0f}));

// Loudness heard from a looping tone at `position`, listener at the origin facing +Z.
struct Heard {
    double left, right;
};
Heard Listen(const Vec3& position, float blend, const ListenerPose& listener = {},
             float minDistance = 1.0f, float maxDistance = 500.0f) {
    Mixer mixer;
    mixer.listener = listener;
    VoiceParams params;
    params.loop = true;
    params.position = position;
    params.spatialBlend = blend;
    params.minDistance = minDistance;
    params.maxDistance = maxDistance;
    mixer.Start(std::make_shared<const PcmData>(
                    engine::SynthesizePcm({{"recipe", "tone"}, {"hz", 500}, {"gain", 0.5}})),
                params);
    PcmData out;
    out.channels = 2;
    out.samples.resize(2 * 8820);
    mixer.Render(out.samples.data(), 8820);
    return {audiotest::Rms(audiotest::Channel(out, 0)), audiotest::Rms(audiotest::Channel(out, 1))};
}

TEST(Spatial, PositionalSourceFadesWithDistanceInTheMix) {
    const double nearby = Listen({0, 0, 1}, 1.0f).left;
    ASSERT_GT(nearby, 0.3);  // 0.5 peak sine: 0.354 rms
    EXPECT_NEAR(Listen({0, 0, 0.5f}, 1.0f).left / nearby, 1.0, 1e-3);
    EXPECT_NEAR(Listen({0, 0, 2}, 1.0f).left / nearby, 0.5, 1e-3);
    EXPECT_NEAR(Listen({0, 0, 10}, 1.0f).left / nearby, 0.1, 1e-3);
    EXPECT_NEAR(Listen({0, 0, 30}, 1.0f, {}, 2.0f, 15.0f).left / nearby, 2.0 / 15.0, 1e-3);
    // A 2D sound ignores distance; half blend is half way between.
    EXPECT_NEAR(Listen({0, 0, 10}, 0.0f).left / nearby, 1.0, 1e-3);
    EXPECT_NEAR(Listen({0, 0, 10}, 0.5f).left / nearby, 0.55, 1e-3);
}

TEST(Spatial, DistanceIsFromTheListenerNotTheOrigin) {
    ListenerPose listener;
    listener.position = {100, 0, 100};
    const double ref = Listen({100, 0, 101}, 1.0f, listener).left;
    EXPECT_NEAR(Listen({100, 0, 104}, 1.0f, listener).left / ref, 0.25, 1e-3);
}

TEST(Spatial, PanFollowsTheListenersOrientation) {
    // Source 5 m along +X: to the right of a listener facing +Z.
    const Heard facingForward = Listen({5, 0, 0}, 1.0f);
    EXPECT_GT(facingForward.right, 0.05);
    EXPECT_LT(facingForward.left, 0.05 * facingForward.right);

    // Turned round (facing -Z, right is -X): the same source is on the left.
    ListenerPose turned;
    turned.forward = Vec3::Back();
    turned.right = Vec3::Left();
    const Heard facingBack = Listen({5, 0, 0}, 1.0f, turned);
    EXPECT_NEAR(facingBack.left, facingForward.right, 1e-4);
    EXPECT_LT(facingBack.right, 0.05 * facingBack.left);

    // Straight ahead, and any 2D sound, are centred.
    const Heard ahead = Listen({0, 0, 5}, 1.0f);
    EXPECT_NEAR(ahead.left, ahead.right, 1e-6);
    const Heard flat = Listen({5, 0, 0}, 0.0f);
    EXPECT_NEAR(flat.left, flat.right, 1e-6);
}

TEST(Spatial, HalfWayRoundIsPartlyPanned) {
    const auto g = engine::Spatialize({1, 0, 1}, 1.0f, 1.0f, 500.0f, {});
    EXPECT_NEAR(g.pan, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(g.right, 1.0f);
    EXPECT_NEAR(g.left, 1.0f - std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(g.localDirection.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(g.localDirection.z, std::sqrt(0.5f), 1e-5f);
}

}  // namespace
