// The road car heard through the capture device: at full throttle the engine note rises with
// the revolutions and falls at each upshift, measured from the captured samples.
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/io/Wav.h"
#include "engine/core/Time.h"
#include "game/presentation/SoundMix.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

// Frequency of the strongest component between lowHz and highHz (Hann window, half-hertz steps).
double Dominant(const std::vector<float>& x, double rate, double lowHz, double highHz) {
    const size_t n = x.size();
    double best = lowHz, bestPower = -1.0;
    for (double f = lowHz; f <= highHz; f += 0.5) {
        const double w = 2.0 * M_PI * f / rate;
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) /
                                                     static_cast<double>(n - 1));
            re += x[i] * hann * std::cos(w * static_cast<double>(i));
            im += x[i] * hann * std::sin(w * static_cast<double>(i));
        }
        const double power = re * re + im * im;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

// Summed power between lowHz and highHz in 10 Hz steps (Hann window).
double BandPower(const std::vector<float>& x, double rate, double lowHz, double highHz) {
    const size_t n = x.size();
    double total = 0.0;
    for (double f = lowHz; f <= highHz; f += 10.0) {
        const double w = 2.0 * M_PI * f / rate;
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) /
                                                     static_cast<double>(n - 1));
            re += x[i] * hann * std::cos(w * static_cast<double>(i));
            im += x[i] * hann * std::sin(w * static_cast<double>(i));
        }
        total += re * re + im * im;
    }
    return total;
}

std::vector<float> Mono(const engine::PcmData& pcm, double from, double to) {
    const size_t a = static_cast<size_t>(from * pcm.frequency);
    const size_t b =
        std::min(static_cast<size_t>(to * pcm.frequency), static_cast<size_t>(pcm.frames()));
    std::vector<float> mono;
    for (size_t i = a; i < b; ++i) {
        float s = 0.0f;
        for (int c = 0; c < pcm.channels; ++c) s += pcm.samples[i * pcm.channels + c];
        mono.push_back(s);
    }
    return mono;
}

class CarSoundCapture : public PresentationRig {
protected:
    CarSoundCapture() {
        capture = std::filesystem::path(::testing::TempDir()) /
                  ("car_sound_" + std::to_string(getpid()) + ".wav");
        engine::Audio::Configure(engine::AudioBackendKind::Capture, capture);
    }
    ~CarSoundCapture() override {
        std::error_code ec;
        std::filesystem::remove(capture, ec);
    }
    std::filesystem::path capture;
};

TEST_F(CarSoundCapture, EngineNoteRisesWithTheRevsAndFallsAtEachUpshift) {
    ASSERT_NE(Spawn(), nullptr);
    sfx->AddStudioListiner();
    Run(1.0f);
    // The loops share one firing frequency (their timbres differ), so the note is that
    // frequency times the pitch the revolutions give.
    const double baseHz = 48.0;
    struct Window {
        double from, to;
        double expected;  // mean of the expected note over the window
    };
    std::vector<Window> windows;
    driver->acceleration = 1.0f;
    const double start = engine::Time::time();
    const double length = 0.12;
    double from = start, sum = 0.0;
    int count = 0;
    while (engine::Time::time() - start < 9.0) {  // long enough for two upshifts
        Step();
        const float r =
            Vexa::SoundMix::EngineFraction(car->EngineRPM(), car->MinRPM(), car->MaxRPM());
        sum += baseHz * (sfx->MinEnginePitch + (sfx->MaxEnginePitch - sfx->MinEnginePitch) * r);
        ++count;
        if (engine::Time::time() - from >= length) {
            windows.push_back(
                {from - start + 1.0, engine::Time::time() - start + 1.0, sum / count});
            from = engine::Time::time();
            sum = 0.0;
            count = 0;
        }
    }
    engine::Audio::Shutdown();
    engine::PcmData pcm;
    ASSERT_TRUE(engine::ReadWav(capture, pcm));
    ASSERT_GT(pcm.seconds(), 7.5);

    // Measure each window around its expected note (a band of -25 % .. +30 %, which holds the
    // fundamental and no harmonic), then follow the measured notes.
    std::vector<double> heard;
    int close = 0;
    for (const Window& w : windows) {
        const size_t a = static_cast<size_t>(w.from * pcm.frequency);
        const size_t b =
            std::min(static_cast<size_t>(w.to * pcm.frequency), static_cast<size_t>(pcm.frames()));
        std::vector<float> mono;
        for (size_t i = a; i < b; ++i) {
            float s = 0.0f;
            for (int c = 0; c < pcm.channels; ++c) s += pcm.samples[i * pcm.channels + c];
            mono.push_back(s);
        }
        const double f = Dominant(mono, pcm.frequency, w.expected * 0.75, w.expected * 1.3);
        heard.push_back(f);
        if (std::fabs(f - w.expected) < 0.08 * w.expected) ++close;
    }
    ASSERT_GT(heard.size(), 40u);
    RecordProperty("windows", static_cast<int>(heard.size()));
    RecordProperty("windows_on_the_note", close);
    // The captured note is where the revolutions put it in most windows.
    EXPECT_GT(close, static_cast<int>(heard.size() * 8 / 10)) << close << " of " << heard.size();
    // It climbs (first gear: well above where it started) and falls at least twice by a tenth
    // or more within half a second (upshifts: the clutch lets the revolutions down over a few
    // windows). Each fall counts once.
    double lowest = heard.front(), highest = heard.front();
    int falls = 0;
    constexpr size_t kSpan = 4;  // windows of 0.12 s
    for (size_t i = 1; i < heard.size(); ++i) {
        lowest = std::min(lowest, heard[i]);
        highest = std::max(highest, heard[i]);
        const size_t first = i > kSpan ? i - kSpan : 0;
        const double recent = *std::max_element(heard.begin() + first, heard.begin() + i);
        if (heard[i] < recent * 0.9) {
            ++falls;
            i += kSpan;  // the rest of this fall
        }
    }
    RecordProperty("falls", falls);
    RecordProperty("lowest_hz", std::to_string(lowest));
    RecordProperty("highest_hz", std::to_string(highest));
    EXPECT_GT(highest, lowest * 1.4);
    EXPECT_GE(falls, 2);
}

TEST_F(CarSoundCapture, ASkidIsHeardOverTheEngineInTheSquealBand) {
    ASSERT_NE(Spawn(), nullptr);
    sfx->AddStudioListiner();
    driver->acceleration = 1.0f;
    Run(4.0f);  // rolling straight at speed: engine and rolling tyres
    const double rollingFrom = engine::Time::time() - 0.6, rollingTo = engine::Time::time();
    driver->acceleration = 0.0f;
    driver->handBrake = true;
    driver->horizontal = 1.0f;
    // From the first step the skid clip plays, 0.6 s of skidding.
    RunUntil(
        [&] {
            const auto& s = sfx->WheelSounds().at(Vexa::GroundType::Asphalt);
            return s.Source->clip() == s.SlipGroundClip.Get() && s.Source->volume > 0.2f;
        },
        3.0f);
    const double skidFrom = engine::Time::time();
    Run(0.6f);
    const double skidTo = engine::Time::time();
    engine::Audio::Shutdown();
    engine::PcmData pcm;
    ASSERT_TRUE(engine::ReadWav(capture, pcm));

    // Asphalt squeals at about a kilohertz (the tyre pitch moves it by -30 % .. +20 %): the
    // band 650 - 1300 Hz. The capture ends now: t0 turns game time into capture time.
    const double t0 = pcm.seconds() - engine::Time::time();
    const double rolling =
        BandPower(Mono(pcm, rollingFrom + t0, rollingTo + t0), pcm.frequency, 650, 1300);
    const double skid = BandPower(Mono(pcm, skidFrom + t0, skidTo + t0), pcm.frequency, 650, 1300);
    RecordProperty("squeal_band_power_skid", std::to_string(skid));
    RecordProperty("squeal_band_power_rolling", std::to_string(rolling));
    EXPECT_GT(skid, 4.0 * rolling) << "skid " << skid << " rolling " << rolling;
}

}  // namespace
}  // namespace presentationtest
