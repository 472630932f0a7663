// The OpenAL output, heard for real: OpenAL Soft is pointed at its file writer (through its
// ALSOFT_CONF configuration), the game plays in real time, and the file is measured. Each
// test runs in its own process under ctest, so the configuration is read fresh.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/io/Wav.h"
#include "engine/audio/synth/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class OpenALOutput : public ::testing::Test {
protected:
    // Points OpenAL Soft at its file writer, or (`device` false) at no driver at all.
    void UseConfig(bool device) {
        config = audiotest::TempFile(".conf");
        wav = audiotest::TempFile(".wav");
        if (device)
            std::ofstream(config) << "[general]\ndrivers = wave\nsample-type = int16\n"
                                     "channels = stereo\nfrequency = 44100\n[wave]\nfile = "
                                  << wav.string() << "\n";
        else
            std::ofstream(config) << "[general]\ndrivers = no-such-driver\n";
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    void TearDown() override {
        Audio::Shutdown();
        std::error_code ec;
        std::filesystem::remove(config, ec);
        std::filesystem::remove(wav, ec);
    }
    // Frames at 60 Hz, in real time, as a windowed host runs them.
    void RunRealTime(Runtime& rt, double seconds) {
        const auto dt = std::chrono::microseconds(16667);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            rt.Frame(1.0f / 60.0f);
            next += dt;
            std::this_thread::sleep_until(next);
        }
    }
    std::filesystem::path config, wav;
};

TEST_F(OpenALOutput, PlaysPositionedPitchedSourcesOnTheDevice) {
    UseConfig(true);
    Runtime rt;
    if (Audio::Configure(AudioBackendKind::OpenAL) != AudioBackendKind::OpenAL)
        GTEST_SKIP() << "OpenAL Soft was configured earlier in this process; run on its own";
    rt.AddModule(std::make_unique<AudioModule>());
    GameObject::Create("Listener")->AddComponent<AudioListener>();
    auto clip = BuildClip({{"recipe", "tone"}, {"hz", 440}, {"gain", 0.5}});
    GameObject* go = GameObject::Create("Source");
    go->transform()->SetPosition({0, 0, 1});  // straight ahead
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->Play();
    RunRealTime(rt, 0.6);
    go->transform()->SetPosition({0, 0, 3});  // further away, pitched up
    s->pitch = 2.0f;
    RunRealTime(rt, 0.6);
    go->transform()->SetPosition({3, 0, 0});  // to the right
    RunRealTime(rt, 0.6);
    Audio::Shutdown();  // closes the device, which finishes the file

    PcmData pcm;
    ASSERT_TRUE(ReadWav(wav, pcm));
    ASSERT_EQ(pcm.channels, 2);
    // Find where sound starts (the device opened a moment before the first frame).
    size_t onset = 0;
    while (onset < pcm.samples.size() && std::fabs(pcm.samples[onset]) < 1e-3f) ++onset;
    const double start = static_cast<double>(onset / 2) / pcm.frequency;
    ASSERT_GT(pcm.seconds(), start + 1.7);
    auto segment = [&](int phase, int ch) {
        const double from = start + 0.6 * phase + 0.15;
        return audiotest::Channel(pcm, ch, static_cast<size_t>(from * pcm.frequency),
                                  static_cast<size_t>(0.3 * pcm.frequency));
    };
    const double rate = pcm.frequency;
    EXPECT_NEAR(audiotest::DominantFrequency(segment(0, 0), rate, 100, 2000), 440.0, 3.0);
    EXPECT_NEAR(audiotest::DominantFrequency(segment(1, 0), rate, 100, 2000), 880.0, 5.0);
    // Ahead: both ears alike; three times as far: a third of the level.
    const double nearL = audiotest::Rms(segment(0, 0)), nearR = audiotest::Rms(segment(0, 1));
    EXPECT_NEAR(nearL, nearR, 0.05 * nearR);
    EXPECT_NEAR(audiotest::Rms(segment(1, 0)) / nearL, 1.0 / 3.0, 0.02);
    // To the right: the right ear hears more.
    EXPECT_GT(audiotest::Rms(segment(2, 1)), 2.0 * audiotest::Rms(segment(2, 0)));
}

TEST_F(OpenALOutput, NoDeviceFallsBackToTheNullOutputWithAWarning) {
    UseConfig(false);
    Runtime rt;
    LogCapture log;
    const AudioBackendKind kind = Audio::Configure(AudioBackendKind::OpenAL);
    if (kind == AudioBackendKind::OpenAL)
        GTEST_SKIP() << "OpenAL Soft was configured earlier in this process; run on its own";
    EXPECT_EQ(kind, AudioBackendKind::Null);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No sound device"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The game carries on with correct play state.
    rt.AddModule(std::make_unique<AudioModule>());
    GameObject::Create("Listener")->AddComponent<AudioListener>();
    auto clip = BuildClip({{"recipe", "tone"}, {"seconds", 0.2}});
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->Play();
    for (int i = 0; i < 6; ++i) rt.Frame(0.025f);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 3; ++i) rt.Frame(0.025f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
