// The software mixer on its own: play heads, resampling, distance, pan and the switches
// that silence or hold voices.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/synth/Synth.h"

using engine::Mixer;
using engine::PcmData;
using engine::Vec3;
using engine::VoiceParams;

namespace {

// The gain of 0.5 sets the peak level that the volume test below counts on. The clip is shared and
// const, the form in which Mixer::Start takes it.
std::shared_ptr<const PcmData> Tone(double hz, double seconds, int rate = 44100) {
    return std::make_shared<const PcmData>(engine::SynthesizePcm(
        {{"recipe", "tone"}, {"hz", hz}, {"seconds", seconds}, {"rate", rate}, {"gain", 0.5}}));
}

// Renders `seconds` and returns it as a stereo buffer.
PcmData Render(Mixer& mixer, double seconds) {
    PcmData out;
    out.channels = 2;
    out.frequency = mixer.outputRate();
    // Cut down to whole frames. At 44100 Hz half a second is 22050 frames, or 30 blocks of 735;
    // when the length doesn't divide evenly, the last block is shorter.
    const int frames = static_cast<int>(seconds * mixer.outputRate());
    out.samples.resize(2 * static_cast<size_t>(frames));
    // In blocks the size of a 60 Hz frame, like the capture output.
    for (int at = 0; at < frames; at += 735)
        mixer.Render(out.samples.data() + 2 * at, std::min(735, frames - at));
    return out;
}

// ComponentTests.cpp has an EndCase with other fields; the unnamed namespaces keep the two apart.
struct EndCase {
    float pitch;
    int clipRate;
};

class VoiceEnd : public ::testing::TestWithParam<EndCase> {};

// A half-second clip ends after 0.5 / pitch seconds, whatever the clip's own sample rate,
// both when time just passes (null output) and when it is rendered (capture output).
TEST_P(VoiceEnd, NonLoopingVoiceEndsAfterItsLengthOverPitch) {
    const auto clip = Tone(440, 0.5, GetParam().clipRate);
    VoiceParams params;
    params.pitch = GetParam().pitch;
    // Pitch 2 uses up the clip in 0.25 s, pitch 0.5 takes a full second.
    const double expected = 0.5 / GetParam().pitch;

    // Two mixers run side by side, one only told that time passes and one asked for samples, so
    // the two ways of moving the play head can be compared at each step.
    Mixer advanced, rendered;
    const auto a = advanced.Start(clip, params);
    const auto r = rendered.Start(clip, params);
    ASSERT_NE(a, 0u);
    double t = 0.0;
    const double dt = 1.0 / 60.0;
    // Room for 735 stereo frames, which is 1/60 s at 44100 Hz, so a Render call covers the same
    // time as Advance(dt).
    std::vector<float> block(2 * 735);
    // Stops a frame before the end: at pitch 2 the clip lasts 15 frames and the body runs 14
    // times. The two frames after the loop then go one past the end, which leaves room for
    // rounding.
    while (t + dt < expected - 1e-3) {
        advanced.Advance(dt);
        rendered.Render(block.data(), 735);
        t += dt;
        ASSERT_TRUE(advanced.IsPlaying(a)) << "stopped early at " << t;
        ASSERT_TRUE(rendered.IsPlaying(r)) << "stopped early at " << t;
        EXPECT_NEAR(advanced.Time(a), t * GetParam().pitch, 1e-3);
    }
    advanced.Advance(2 * dt);
    rendered.Render(block.data(), 735);
    rendered.Render(block.data(), 735);
    // A finished voice is removed from the mixer, and asking for the time of an id that is gone
    // gives 0.
    EXPECT_FALSE(advanced.Exists(a));
    EXPECT_FALSE(rendered.Exists(r));
    EXPECT_EQ(advanced.Time(a), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Mixer, VoiceEnd,
                         ::testing::Values(EndCase{1.0f, 44100}, EndCase{2.0f, 44100},
                                           EndCase{0.5f, 44100}, EndCase{1.0f, 22050},
                                           EndCase{1.5f, 11025}));

TEST(Mixer, LoopingVoiceWrapsAndKeepsPlaying) {
    Mixer mixer;
    VoiceParams params;
    params.loop = true;
    const auto id = mixer.Start(Tone(440, 0.5), params);
    mixer.Advance(1.3);
    EXPECT_TRUE(mixer.IsPlaying(id));
    // 1.3 s through a 0.5 s clip is two full rounds and 0.3 s.
    EXPECT_NEAR(mixer.Time(id), 0.3, 1e-6);

    // Backwards at negative pitch, wrapping below zero.
    params.pitch = -1.0f;
    mixer.SetParams(id, params);
    mixer.Advance(0.4);
    // 0.3 - 0.4 = -0.1, and wrapping by the length of 0.5 gives 0.4.
    EXPECT_NEAR(mixer.Time(id), 0.4, 1e-6);
}

TEST(Mixer, StartPastTheEndOfANonLoopingClipPlaysNothing) {
    Mixer mixer;
    // Id 0 means that no voice was started. Besides a start at 0.6 s in a 0.5 s clip, a null clip
    // and one without samples must give it too.
    EXPECT_EQ(mixer.Start(Tone(440, 0.5), {}, 0.6), 0u);
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Start(std::make_shared<const PcmData>(), {}), 0u);
}

TEST(Mixer, PitchResamplesTheClip) {
    for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
        Mixer mixer;
        VoiceParams params;
        // At pitch 2, half a second of output uses the whole one-second clip, so looping keeps the
        // voice from running out at the edge.
        params.loop = true;
        params.pitch = pitch;
        mixer.Start(Tone(440, 1.0), params);
        const PcmData out = Render(mixer, 0.5);
        const double f =
            audiotest::DominantFrequency(audiotest::Channel(out, 0), out.frequency, 100, 2000);
        // The peaks expected run from 220 Hz to 880 Hz, well inside the range searched.
        EXPECT_NEAR(f, 440.0 * pitch, 2.0) << "pitch " << pitch;
    }
}

TEST(Mixer, MutedVoiceIsSilentButKeepsTime) {
    Mixer mixer;
    VoiceParams params;
    params.loop = true;
    params.mute = true;
    const auto id = mixer.Start(Tone(440, 1.0), params);
    const PcmData out = Render(mixer, 0.25);
    // The peak is taken over both channels at once, as the samples are still interleaved.
    EXPECT_EQ(audiotest::Peak(out.samples), 0.0);
    EXPECT_NEAR(mixer.Time(id), 0.25, 1e-3);
}

TEST(Mixer, PausedVoiceHoldsAndIsNotPlaying) {
    Mixer mixer;
    const auto id = mixer.Start(Tone(440, 1.0), {});
    mixer.Advance(0.2);
    mixer.SetPaused(id, true);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.Exists(id));
    // Rendering and advancing are both tried, since a paused voice has to hold its place either
    // way.
    const PcmData out = Render(mixer, 0.3);
    mixer.Advance(5.0);  // would have ended it
    EXPECT_EQ(audiotest::Peak(out.samples), 0.0);
    EXPECT_NEAR(mixer.Time(id), 0.2, 1e-6);
    mixer.SetPaused(id, false);
    mixer.Advance(0.1);
    EXPECT_NEAR(mixer.Time(id), 0.3, 1e-6);
}

TEST(Mixer, GlobalPauseHoldsEverythingAndMissingListenerOnlySilences) {
    Mixer mixer;
    const auto id = mixer.Start(Tone(440, 1.0), {});
    mixer.paused = true;
    EXPECT_EQ(audiotest::Peak(Render(mixer, 0.2).samples), 0.0);
    mixer.Advance(0.2);
    // Neither the rendered nor the advanced 0.2 s may count while the whole mixer is paused.
    EXPECT_NEAR(mixer.Time(id), 0.0, 1e-9);

    mixer.paused = false;
    mixer.listenerPresent = false;
    EXPECT_EQ(audiotest::Peak(Render(mixer, 0.2).samples), 0.0);
    // Without a listener the output is silent but the voice moves on: the 0.2 s come from this one
    // render, as the pause before it held the time at 0.
    EXPECT_NEAR(mixer.Time(id), 0.2, 1e-3);

    mixer.listenerPresent = true;
    // Half the master volume on a tone that peaks at 0.5 gives 0.25.
    mixer.masterVolume = 0.5f;
    EXPECT_NEAR(audiotest::Peak(Render(mixer, 0.2).samples), 0.25, 0.01);  // tone peak 0.5
}

TEST(Mixer, SeekingMovesThePlayHeadAndIsCounted) {
    Mixer mixer;
    const auto id = mixer.Start(Tone(440, 1.0), {});
    mixer.SetTime(id, 0.75);
    EXPECT_NEAR(mixer.Time(id), 0.75, 1e-9);
    // The counter lets a seek be told apart from ordinary playing; here one SetTime call must
    // count as one.
    EXPECT_EQ(mixer.Find(id)->seeks, 1u);
    // 0.75 + 0.3 = 1.05 s, past the end of the one-second clip, so the voice ends from the new
    // position.
    mixer.Advance(0.3);
    EXPECT_FALSE(mixer.Exists(id));
}

TEST(Mixer, StereoClipKeepsItsChannels) {
    PcmData stereo;
    stereo.frequency = 44100;
    stereo.channels = 2;
    // A sine on the left and exact zeros on the right, so anything heard on the right must have
    // leaked across.
    for (int i = 0; i < 44100; ++i) {
        stereo.samples.push_back(0.5f * std::sin(2.0 * M_PI * 300.0 * i / 44100.0));
        stereo.samples.push_back(0.0f);
    }
    Mixer mixer;
    mixer.Start(std::make_shared<const PcmData>(std::move(stereo)), {});
    const PcmData out = Render(mixer, 0.2);
    // A sine with peak 0.5 has an RMS of about 0.354, so 0.3 shows that the left channel comes
    // through nearly unchanged.
    EXPECT_GT(audiotest::Rms(audiotest::Channel(out, 0)), 0.3);
    EXPECT_EQ(audiotest::Peak(audiotest::Channel(out, 1)), 0.0);
}

}  // namespace
