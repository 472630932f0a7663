// AudioSource, AudioListener and the AudioModule in a running game, headless (null output)
// and captured to a WAV file that is read back and measured.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/io/Wav.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/synth/Synth.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Time.h"

using namespace engine;
using nlohmann::json;

namespace {

// The caller owns the clip. Source passes on a raw pointer, so a test must hold the result for as
// long as it runs frames.
std::unique_ptr<AudioClip> Clip(const json& recipe) {
    return BuildClip(recipe);
}

// Gives a test a runtime with the audio module and one listener at the origin. Tests that look at
// state stay on null output. Tests that measure sound call StartCapture before the first frame,
// run frames, and then call StopCapture, so that a time in the WAV file equals the seconds passed
// to Run up to that point.
class AudioGame : public ::testing::Test {
protected:
    void SetUp() override {
        // Null output needs no sound device and still moves the play heads on as frames run.
        Audio::Configure(AudioBackendKind::Null);
        rt.AddModule(std::make_unique<AudioModule>());
        listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        // Audio is shut down before the capture file is removed. Volume and pause are static and
        // would otherwise carry over into the next test, so they are put back by hand.
        Audio::Shutdown();
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        std::error_code ec;
        if (!capture.empty()) std::filesystem::remove(capture, ec);
    }

    // The clip is set after the component is added, so playOnAwake finds nothing to start and the
    // test decides when to call Play.
    AudioSource* Source(AudioClip* clip, const Vec3& at = {}, const char* name = "Source") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
    void Run(double seconds, float dt = 1.0f / 60.0f) {
        // Rounded because 1/60 as a float is slightly too large: 0.5 / dt comes to 29.999998,
        // which a plain cast would turn into 29 frames instead of 30.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) rt.Frame(dt);
    }
    void StartCapture() {
        capture = audiotest::TempFile(".wav");
        // Configure returns the backend it really chose, which is Null if the file can't be
        // opened. The ASSERT leaves this helper but not the calling test.
        ASSERT_EQ(Audio::Configure(AudioBackendKind::Capture, capture), AudioBackendKind::Capture);
    }
    PcmData StopCapture() {
        // Shutting down first ends the capture, so the file is complete when it is read.
        Audio::Shutdown();
        PcmData pcm;
        EXPECT_TRUE(ReadWav(capture, pcm));
        return pcm;
    }
    // Times are in seconds from the start of the capture and are cut down to whole frames. At
    // 44100 Hz, 0.5 to 1.0 means 22050 frames starting at frame 22050.
    static std::vector<float> Segment(const PcmData& pcm, double from, double to, int ch = 0) {
        return audiotest::Channel(pcm, ch, static_cast<size_t>(from * pcm.frequency),
                                  static_cast<size_t>((to - from) * pcm.frequency));
    }

    Runtime rt;
    // Not owned here: it belongs to its GameObject, and one test destroys that object.
    AudioListener* listener = nullptr;
    std::filesystem::path capture;
};

// The engine note of a revving car: one looping clip whose pitch follows the revolutions.
TEST_F(AudioGame, RaisingTheLoopsPitchIsHeardAsAHigherNoteInTheCapture) {
    StartCapture();
    auto clip = Clip({{"recipe", "engine_loop"}, {"base_hz", 90}});
    AudioSource* engine = Source(clip.get());
    engine->loop = true;
    engine->Play();
    Run(1.0);
    engine->pitch = 1.5f;
    Run(1.0);
    EXPECT_TRUE(engine->isPlaying());
    const PcmData pcm = StopCapture();

    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.frequency, Audio::kOutputRate);
    EXPECT_NEAR(pcm.seconds(), 2.0, 0.001);
    // Both windows keep clear of the start, the end and the pitch change at 1.0 s, so each holds
    // one steady note.
    const double idle =
        audiotest::DominantFrequency(Segment(pcm, 0.2, 0.9), pcm.frequency, 40, 1500);
    const double revved =
        audiotest::DominantFrequency(Segment(pcm, 1.2, 1.9), pcm.frequency, 40, 1500);
    // The ratio is tested rather than the pitch in hertz, since the strongest peak of the loop may
    // be an overtone of base_hz. Pitch moves all partials by the same factor, so the ratio is 1.5
    // either way.
    EXPECT_GT(revved, idle * 1.4);
    EXPECT_NEAR(revved / idle, 1.5, 0.02) << idle << " Hz -> " << revved << " Hz";
}

// One run of the test below: the time scale set on the engine clock and the frame length handed to
// Runtime::Frame.
struct EndCase {
    float timeScale;
    float dt;
};
class SourceEnd : public AudioGame, public ::testing::WithParamInterface<EndCase> {};

// A 0.5 s clip stops after 0.5 s of frame time, whatever the time scale (sound runs on
// unscaled time) and the frame length.
TEST_P(SourceEnd, NonLoopingClipStopsAfterItsLength) {
    Time::SetTimeScale(GetParam().timeScale);
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 0.5}});
    AudioSource* s = Source(clip.get());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    const float dt = GetParam().dt;
    double t = 0.0;
    // Stops one frame short of the end: with dt = 0.1 the body runs four times, up to t = 0.4, and
    // the fifth frame after the loop must end the clip. The 1e-4 keeps rounding in t from adding a
    // frame too many.
    while (t + dt < 0.5 - 1e-4) {
        rt.Frame(dt);
        t += dt;
        ASSERT_TRUE(s->isPlaying()) << "stopped early at " << t;
        EXPECT_NEAR(s->time(), t, 1e-3);
    }
    rt.Frame(dt);
    EXPECT_FALSE(s->isPlaying());
    // A source that has run out reports the start again, not the clip's length.
    EXPECT_EQ(s->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Audio, SourceEnd,
                         ::testing::Values(EndCase{1.0f, 0.1f}, EndCase{1.0f, 1.0f / 60.0f},
                                           EndCase{0.25f, 0.05f}, EndCase{0.0f, 0.05f}));

TEST_F(AudioGame, PositionalSourceGetsQuieterWithDistanceInTheCapture) {
    StartCapture();
    auto clip = Clip({{"recipe", "tone"}, {"hz", 400}});
    AudioSource* s = Source(clip.get(), {0, 0, 2});
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->minDistance = 2.0f;
    s->maxDistance = 20.0f;
    s->Play();
    // The level expected is minDistance / distance: 2/4 = 0.5 and 2/8 = 0.25. At 40 the distance
    // counts as 20, which gives 2/20 = 0.1.
    const float distances[] = {2.0f, 4.0f, 8.0f, 40.0f};
    for (float d : distances) {
        s->transform()->SetPosition({0, 0, d});
        Run(0.5);
    }
    const PcmData pcm = StopCapture();
    // Skip the first 50 ms of each half second (the gain ramps at the move).
    std::vector<double> rms;
    for (int i = 0; i < 4; ++i)
        rms.push_back(audiotest::Rms(Segment(pcm, i * 0.5 + 0.05, i * 0.5 + 0.45)));
    // Makes sure there is real sound first, because the ratios below mean nothing if the reference
    // is near silence.
    ASSERT_GT(rms[0], 0.3);
    EXPECT_NEAR(rms[1] / rms[0], 0.5, 0.01);
    EXPECT_NEAR(rms[2] / rms[0], 0.25, 0.01);
    EXPECT_NEAR(rms[3] / rms[0], 0.1, 0.01);  // held at maxDistance's level
}

TEST_F(AudioGame, ListenerTurningMovesTheSoundToTheOtherEar) {
    StartCapture();
    auto clip = Clip({{"recipe", "tone"}, {"hz", 400}});
    AudioSource* s = Source(clip.get(), {0, 0, 5});  // ahead of the listener
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->Play();
    Run(0.5);
    listener->transform()->SetEulerAngles({0, 90, 0});  // now facing +X: the source is left
    Run(0.5);
    listener->transform()->SetEulerAngles({0, -90, 0});  // facing -X: the source is right
    Run(0.5);
    const PcmData pcm = StopCapture();
    // seg counts the half-second stretches from 0, ch is 0 for left and 1 for right. 50 ms are
    // left out at both ends of a stretch so that the turn itself is not measured.
    auto ear = [&](int seg, int ch) {
        return audiotest::Rms(Segment(pcm, seg * 0.5 + 0.05, seg * 0.5 + 0.45, ch));
    };
    // Straight ahead, both ears must match closely; after a turn by 90 degrees the far ear keeps
    // less than a twentieth of the near one's level.
    EXPECT_NEAR(ear(0, 0), ear(0, 1), 1e-4);
    EXPECT_LT(ear(1, 1), 0.05 * ear(1, 0));
    EXPECT_LT(ear(2, 0), 0.05 * ear(2, 1));
}

TEST_F(AudioGame, OneShotsLayerOverTheClipAndStopWithTheSource) {
    auto loopClip = Clip({{"recipe", "tone"}, {"seconds", 1.0}});
    auto hit = Clip({{"recipe", "hit"}, {"strength", "light"}});
    AudioSource* s = Source(loopClip.get());
    s->loop = true;
    s->Play();
    s->PlayOneShot(hit.get(), 0.5f);
    s->PlayOneShot(hit.get());
    // Each one-shot is a voice of its own: the loop plus two hits makes three, and the second hit
    // does not cut off the first.
    EXPECT_EQ(Audio::mixer().voices().size(), 3u);
    Run(0.5);  // the hits (0.3 s) are over, the loop goes on
    EXPECT_EQ(Audio::mixer().voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());

    s->PlayOneShot(hit.get());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Stop ends the one-shots started from the source too, not just its main clip.
    EXPECT_TRUE(Audio::mixer().voices().empty());

    // A one-shot alone does not make the source "playing".
    s->PlayOneShot(hit.get());
    EXPECT_FALSE(s->isPlaying());
    // Starts listening here so that the count covers the null clip alone.
    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no clip"), 1);
}

TEST_F(AudioGame, PlayClipAtPointPlaysFromATemporaryObjectThatGoesAway) {
    auto clip = Clip({{"recipe", "hit"}, {"strength", "light"}});  // 0.3 s
    AudioSource::PlayClipAtPoint(clip.get(), {3, 0, 4}, 0.7f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    auto* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    // Looked up before any frame has run, so Play itself must have given the voice its position.
    const Voice* v = Audio::mixer().Find(s->voice());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->params.position, Vec3(3, 0, 4));
    // The two runs lie on either side of the clip's 0.3 s: at 0.2 s the object must still be
    // there, at 0.4 s it must be gone along with its voice.
    Run(0.2);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    Run(0.2);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(Audio::mixer().voices().empty());
}

TEST_F(AudioGame, DisablingStopsAndEnablingPlaysOnAwake) {
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 2.0}});
    AudioSource* s = Source(clip.get());
    EXPECT_FALSE(s->isPlaying());  // clip set after it was enabled
    s->Play();
    Run(0.5);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    {
        LogCapture log;
        // Play on a disabled source is refused with a warning and does not wait for the source to
        // be enabled.
        s->Play();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(log.Count(LogLevel::Warning, "disabled audio source"), 1);
    }
    s->SetEnabled(true);  // playOnAwake: starts again from the top
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    // Switching off the whole object stops the sound just as disabling the component does. With
    // playOnAwake cleared, switching it on again stays silent.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = false;
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioGame, PauseHoldsTimeAndSeekingWorksStoppedOrPlaying) {
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 2.0}});
    AudioSource* s = Source(clip.get());
    s->Play();
    Run(0.5);
    s->Pause();
    // A paused source counts as not playing, unlike one held by AudioListener::SetPause, which
    // still says it plays.
    EXPECT_FALSE(s->isPlaying());
    Run(0.5);
    // Half a second has gone by since Pause, yet the time is still the 0.5 s reached before it.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->UnPause();
    Run(0.25);
    EXPECT_NEAR(s->time(), 0.75f, 1e-3f);
    s->SetTime(1.5f);
    EXPECT_NEAR(s->time(), 1.5f, 1e-4f);

    s->Stop();
    EXPECT_EQ(s->time(), 0.0f);
    s->SetTime(1.0f);  // while stopped: where the next Play starts
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    s->Play();
    Run(0.25);
    EXPECT_NEAR(s->time(), 1.25f, 1e-3f);
    // A seek to NaN must be ignored: the play head stays at 1.0 + 0.25 = 1.25 s.
    s->SetTime(NAN);
    EXPECT_NEAR(s->time(), 1.25f, 1e-3f);
}

TEST_F(AudioGame, ChangingTheClipStopsWhatPlays) {
    auto a = Clip({{"recipe", "tone"}, {"seconds", 2.0}});
    auto b = Clip({{"recipe", "tone"}, {"hz", 880}, {"seconds", 2.0}});
    AudioSource* s = Source(a.get());
    s->Play();
    s->SetClip(a.get());  // same clip: nothing changes
    EXPECT_TRUE(s->isPlaying());
    s->SetClip(b.get());
    EXPECT_FALSE(s->isPlaying());
    // The old voice must be gone from the mixer, not merely hidden behind isPlaying().
    EXPECT_TRUE(Audio::mixer().voices().empty());
}

TEST_F(AudioGame, NotANumberFieldIsReportedOnceAndTheLastGoodValuesKept) {
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 2.0}});
    AudioSource* s = Source(clip.get());
    s->pitch = 2.0f;
    s->Play();
    Run(0.25);
    LogCapture log;
    s->pitch = NAN;
    // Fifteen frames see the bad pitch, but it may be logged just once. The play head goes on at
    // the old pitch of 2, from 0.5 s to 1.0 s.
    Run(0.25);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a number"), 1);
    EXPECT_NEAR(s->time(), 1.0f, 1e-3f);  // still at pitch 2
    s->pitch = 1.0f;
    Run(0.25);
    EXPECT_NEAR(s->time(), 1.25f, 1e-3f);
    // Infinity is reported with the same words as NaN.
    s->volume = INFINITY;
    Run(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a number"), 2);  // a new problem is told again
}

TEST_F(AudioGame, ListenerPauseHoldsEverythingAndVolumeScalesTheMix) {
    StartCapture();
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 3.0}});
    AudioSource* s = Source(clip.get());
    s->Play();
    Run(0.5);
    // The capture has three parts, measured at the end: full level up to 0.5 s, held up to 1.0 s,
    // and quarter volume up to 1.5 s.
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(s->isPlaying());  // paused as a whole, not stopped
    Run(0.5);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(0.25f);
    Run(0.5);
    EXPECT_NEAR(s->time(), 1.0f, 1e-3f);
    {
        LogCapture log;
        // This and the 7.0 below come after the last frame, so they test the setter without
        // touching the captured sound.
        AudioListener::SetVolume(NAN);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    AudioListener::SetVolume(7.0f);
    // Values above the range are clamped to 1 and not refused.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    const PcmData pcm = StopCapture();
    const double full = audiotest::Rms(Segment(pcm, 0.05, 0.45));
    EXPECT_GT(full, 0.3);
    // Silence is still written during the pause. Without it the third part would not start at 1.0
    // s in the file. The peak must be exactly zero, not just low.
    EXPECT_EQ(audiotest::Peak(Segment(pcm, 0.55, 0.95)), 0.0);
    EXPECT_NEAR(audiotest::Rms(Segment(pcm, 1.05, 1.45)) / full, 0.25, 0.01);
}

TEST_F(AudioGame, WithoutAListenerNothingIsHeardButTimePasses) {
    StartCapture();
    // Destroyed at once, so that not even the first frame finds a listener.
    Object::DestroyImmediate(listener->gameObject());
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 2.0}});
    AudioSource* s = Source(clip.get());
    s->Play();
    LogCapture log;
    Run(0.5);
    // Thirty frames pass without a listener, but the warning may come once only.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no AudioListener"), 1);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // A listener added later (the player's car) takes over.
    GameObject::Create("Car")->AddComponent<AudioListener>();
    Run(0.5);
    const PcmData pcm = StopCapture();
    EXPECT_EQ(audiotest::Peak(Segment(pcm, 0.0, 0.5)), 0.0);
    EXPECT_GT(audiotest::Rms(Segment(pcm, 0.55, 0.95)), 0.3);
}

TEST_F(AudioGame, MostRecentlyEnabledListenerHears) {
    auto clip = Clip({{"recipe", "tone"}});
    // The second listener, since the fixture has already made one; being enabled later, it has to
    // win.
    AudioListener* car = GameObject::Create("Car")->AddComponent<AudioListener>();
    car->transform()->SetPosition({50, 0, 0});
    LogCapture log;
    Run(0.1);
    // Six frames with two listeners give a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "2 audio listeners"), 1);
    EXPECT_EQ(AudioListener::Current(), car);
    EXPECT_EQ(Audio::mixer().listener.position, Vec3(50, 0, 0));
    // With the newer listener gone, hearing must fall back to the older one, and the mixer must
    // take up its position again.
    Object::DestroyImmediate(car->gameObject());
    Run(0.1);
    EXPECT_EQ(AudioListener::Current(), listener);
    EXPECT_EQ(Audio::mixer().listener.position, Vec3(0, 0, 0));
}

TEST_F(AudioGame, SourcesAndClipsLoadFromSceneFiles) {
    // The content root is global, so it is set back to the real content folder once the scene is
    // built. The clip named in the scene comes from the test data.
    Assets::SetContentRoot(CARSANDBOX_TEST_DATA_DIR);
    LogCapture log;
    const json scene = json::parse(R"({"objects": [
        {"name": "Car", "transform": {"position": [0, 0, 10]}, "components": [
            {"type": "AudioSource", "clip": "audio_test_engine_low", "loop": true,
             "pitch": 1.2, "volume": 0.5, "spatialBlend": 1, "minDistance": 3,
             "maxDistance": 40, "mute": false, "playOnAwake": true}]}]})");
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "audio test scene"));
    Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    auto* s = GameObject::Find("Car")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name, "audio_test_engine_low");
    EXPECT_NEAR(s->clip()->length(), 0.5f, 1e-3f);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->pitch, 1.2f);
    EXPECT_FLOAT_EQ(s->minDistance, 3.0f);
    EXPECT_TRUE(s->isPlaying());  // playOnAwake
    Run(1.0);
    EXPECT_TRUE(s->isPlaying());
    // One second at pitch 1.2 covers 1.2 s of a 0.5 s loop: two full rounds and 0.2 s of the
    // third.
    EXPECT_NEAR(s->time(), std::fmod(1.0f * 1.2f, 0.5f), 1e-3f);

    // Saving writes the clip by name.
    const json saved = SceneSerializer::SaveTree(*s->gameObject());
    // The transform is not saved as a component, so AudioSource is the only entry.
    ASSERT_EQ(saved["components"].size(), 1u);
    EXPECT_EQ(saved["components"][0]["clip"], "audio_test_engine_low");
    EXPECT_EQ(saved["components"][0]["maxDistance"], 40.0);
}

TEST_F(AudioGame, BrokenClipAssetsLoadSilentWithAnError) {
    Assets::SetContentRoot(CARSANDBOX_TEST_DATA_DIR);
    for (const char* name : {"audio_test_no_recipe", "audio_test_bad_recipe"}) {
        // A new capture for each name, so the counts start from zero.
        LogCapture log;
        AudioClip* clip = Assets::Load<AudioClip>(name);
        // A clip that can't be built still loads as a silent one of fixed length, so a scene using
        // it keeps a valid pointer.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
        // Together with the count above, this shows that the one error logged is the one naming
        // the asset.
        EXPECT_EQ(log.Count(LogLevel::Error, name), 1) << name;
        EXPECT_NEAR(clip->length(), kSilentClipSeconds, 1e-3f);
        for (float v : clip->data()->samples) ASSERT_EQ(v, 0.0f);
    }
    Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
}

TEST_F(AudioGame, CaptureToAnUnwritablePathFallsBackToNull) {
    LogCapture log;
    // The return value is the backend in use, so falling back shows up here as well as in the log.
    EXPECT_EQ(Audio::Configure(AudioBackendKind::Capture, "/nonexistent-dir/x.wav"),
              AudioBackendKind::Null);
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent-dir/x.wav"), 1);
    EXPECT_EQ(Audio::Configure(AudioBackendKind::Capture, ""), AudioBackendKind::Null);
    EXPECT_EQ(Audio::backendKind(), AudioBackendKind::Null);
    // Still keeps time.
    auto clip = Clip({{"recipe", "tone"}, {"seconds", 0.2}});
    AudioSource* s = Source(clip.get());
    s->Play();
    // Null output must still end the clip: 0.3 s of frames is longer than its 0.2 s.
    Run(0.3);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
