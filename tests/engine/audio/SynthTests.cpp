// Synthesis recipes: every recipe and variant makes usable sound, loops join seamlessly,
// results are reproducible, and broken recipes fail soft.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Synth.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

namespace {

struct RecipeCase {
    const char* recipe;  // JSON
    double seconds;      // expected length (loops may round to whole cycles)
};

// Every recipe with each of its variants. A new recipe must be added here (checked below).
const RecipeCase kCases[] = {
    {R"({"recipe": "engine_loop", "band": "low", "base_hz": 55})", 1.0},
    {R"({"recipe": "engine_loop", "band": "mid"})", 1.0},
    {R"({"recipe": "engine_loop", "band": "high", "base_hz": 170, "cylinders": 6})", 1.0},
    {R"({"recipe": "engine_loop", "base_hz": 40, "cylinders": 1, "seconds": 0.5})", 0.5},
    {R"({"recipe": "turbo_whine"})", 1.0},
    {R"({"recipe": "blow_off"})", 0.7},
    {R"({"recipe": "backfire"})", 0.45},
    {R"({"recipe": "backfire", "pops": 5, "strength": 1.0, "seconds": 0.6})", 0.6},
    {R"({"recipe": "tyre_roll", "surface": "asphalt"})", 1.5},
    {R"({"recipe": "tyre_roll", "surface": "gravel"})", 1.5},
    {R"({"recipe": "tyre_roll", "surface": "sand"})", 1.5},
    {R"({"recipe": "tyre_roll", "surface": "dirt"})", 1.5},
    {R"({"recipe": "tyre_roll", "surface": "snow"})", 1.5},
    {R"({"recipe": "tyre_roll", "surface": "ice"})", 1.5},
    {R"({"recipe": "tyre_skid", "surface": "asphalt"})", 1.5},
    {R"({"recipe": "tyre_skid", "surface": "ice"})", 1.5},
    {R"({"recipe": "tyre_skid", "surface": "gravel"})", 1.5},
    {R"({"recipe": "tyre_skid", "surface": "sand"})", 1.5},
    {R"({"recipe": "tyre_skid", "surface": "ground"})", 1.5},
    {R"({"recipe": "wind"})", 3.0},
    {R"({"recipe": "hit", "strength": "light"})", 0.3},
    {R"({"recipe": "hit", "strength": "medium"})", 0.55},
    {R"({"recipe": "hit", "strength": "heavy"})", 1.0},
    {R"({"recipe": "scrape", "strength": "light"})", 1.2},
    {R"({"recipe": "scrape", "strength": "heavy"})", 1.2},
    {R"({"recipe": "glass", "strength": "light"})", 0.6},
    {R"({"recipe": "glass", "strength": "medium"})", 1.0},
    {R"({"recipe": "glass", "strength": "heavy"})", 1.6},
    {R"({"recipe": "siren", "mode": "two_tone"})", 2.0},
    {R"({"recipe": "siren", "mode": "wail"})", 6.0},
    {R"({"recipe": "siren", "mode": "wail", "period": 2.0, "seconds": 3.1})", 4.0},
    {R"({"recipe": "door", "action": "open"})", 0.7},
    {R"({"recipe": "door", "action": "close"})", 0.6},
    {R"({"recipe": "explosion"})", 2.5},
    {R"({"recipe": "explosion", "size": 0.3, "seconds": 1.0})", 1.0},
    {R"({"recipe": "ui_click"})", 0.06},
    {R"({"recipe": "win_jingle"})", 1.58},
    {R"({"recipe": "tone", "hz": 1000, "rate": 22050})", 1.0},
    {R"({"recipe": "hit", "gain": 0.3, "seed": 7})", 0.55},
};

bool IsLoop(const std::string& recipe) {
    for (const auto& r : engine::SynthRecipes())
        if (r.name == recipe) return r.loops;
    return false;
}

class RecipeTable : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(RecipeTable, MakesAudibleFiniteUnclippedSound) {
    const json recipe = json::parse(GetParam().recipe);
    LogCapture log;
    const engine::PcmData pcm = engine::SynthesizePcm(recipe, "table");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    ASSERT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.frequency, recipe.value("rate", 44100));
    EXPECT_NEAR(pcm.seconds(), GetParam().seconds, 0.01);
    const double gain = recipe.value("gain", 0.8);
    double peak = 0.0, sumSq = 0.0;
    for (float v : pcm.samples) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
        sumSq += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sumSq / pcm.samples.size());
    EXPECT_LE(peak, 1.0);
    EXPECT_NEAR(peak, gain, 1e-4);  // normalised to the requested level
    // Audible for a good part of the clip, not one spike in silence.
    EXPECT_GT(rms, gain * 0.02);

    const auto& x = pcm.samples;
    const size_t n = x.size();
    if (IsLoop(recipe["recipe"])) {
        // The wrap from the last sample to the first must look like any other step.
        double diffSq = 0.0;
        for (size_t i = 1; i < n; ++i) diffSq += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        const double typicalStep = std::sqrt(diffSq / (n - 1));
        EXPECT_LE(std::fabs(x[0] - x[n - 1]), 5.0 * typicalStep + 1e-4) << "loop seam clicks";
    } else {
        // One-shots start and end at rest, so they do not click on and off.
        EXPECT_LT(std::fabs(x.front()), 0.05 * gain);
        EXPECT_LT(std::fabs(x.back()), 0.05 * gain);
    }
}

INSTANTIATE_TEST_SUITE_P(AllRecipes, RecipeTable, ::testing::ValuesIn(kCases));

TEST(Synth, TableCoversEveryRecipe) {
    std::set<std::string> covered;
    for (const auto& c : kCases) covered.insert(json::parse(c.recipe)["recipe"]);
    for (const auto& r : engine::SynthRecipes()) EXPECT_TRUE(covered.contains(r.name)) << r.name;
}

TEST(Synth, SameRecipeAndSeedGiveTheSameSamples) {
    const json a = {{"recipe", "tyre_roll"}, {"surface", "gravel"}};
    json b = a;
    b["seed"] = 2;
    const auto first = engine::SynthesizePcm(a);
    EXPECT_EQ(first.samples, engine::SynthesizePcm(a).samples);
    EXPECT_NE(first.samples, engine::SynthesizePcm(b).samples);
}

TEST(Synth, SurfacesSoundDifferent) {
    // Asphalt skids squeal (a strong tone), gravel skids crunch (broadband noise): compare
    // how concentrated the spectrum is around its strongest peak.
    auto tonality = [](const char* surface) {
        const auto pcm = engine::SynthesizePcm(
            {{"recipe", "tyre_skid"}, {"surface", surface}, {"seconds", 0.5}});
        const std::vector<float> x(pcm.samples.begin(), pcm.samples.end());
        const double f = audiotest::DominantFrequency(x, pcm.frequency, 200, 6000);
        // Energy of a narrow band around f relative to the total, by a two-tap comb test:
        // a pure tone at f is cancelled by a delay of half its period.
        const size_t half = static_cast<size_t>(std::lround(pcm.frequency / f / 2.0));
        double total = 0.0, residual = 0.0;
        for (size_t i = half; i < x.size(); ++i) {
            total += x[i] * x[i];
            const double r = 0.5 * (x[i] + x[i - half]);
            residual += r * r;
        }
        return 1.0 - residual / total;
    };
    EXPECT_GT(tonality("asphalt"), 0.8);
    EXPECT_LT(tonality("gravel"), 0.7);
}

TEST(Synth, EngineLoopSitsOnItsFiringFrequency) {
    // The loop holds whole engine cycles, so its firing frequency is base_hz rounded to a
    // whole number of cycles per loop; the strongest line is a harmonic of it.
    const auto pcm = engine::SynthesizePcm({{"recipe", "engine_loop"}, {"base_hz", 90}});
    const std::vector<float> x(pcm.samples.begin(), pcm.samples.end());
    const double f = audiotest::DominantFrequency(x, pcm.frequency, 40, 1000);
    const double harmonic = f / 92.0;  // 4 cylinders, 1 s: 23 cycles, 92 firings a second
    EXPECT_NEAR(harmonic, std::round(harmonic), 0.02) << f;
}

double Centroid(const json& recipe) {
    const auto pcm = engine::SynthesizePcm(recipe);
    return audiotest::SpectralCentroid(std::vector<float>(pcm.samples.begin(), pcm.samples.end()),
                                       pcm.frequency);
}

// Each recipe puts its energy where its sound lives; a broken filter or a swapped
// parameter shows up here as a sound in the wrong register.
TEST(Synth, RecipesSitInTheirRegister) {
    const double low = Centroid({{"recipe", "engine_loop"}, {"band", "low"}});
    const double mid = Centroid({{"recipe", "engine_loop"}, {"band", "mid"}});
    const double high = Centroid({{"recipe", "engine_loop"}, {"band", "high"}});
    EXPECT_LT(low, mid);
    EXPECT_LT(mid, high);
    EXPECT_LT(high, 1000.0);

    EXPECT_GT(Centroid({{"recipe", "tyre_roll"}, {"surface", "gravel"}}),
              3.0 * Centroid({{"recipe", "tyre_roll"}, {"surface", "asphalt"}}));
    EXPECT_GT(Centroid({{"recipe", "glass"}}), 4000.0);
    EXPECT_LT(Centroid({{"recipe", "explosion"}}), 600.0);
    EXPECT_LT(Centroid({{"recipe", "door"}, {"action", "close"}}),
              Centroid({{"recipe", "door"}, {"action", "open"}}));
    EXPECT_LT(Centroid({{"recipe", "wind"}, {"hz", 300}}),
              Centroid({{"recipe", "wind"}, {"hz", 900}}));
}

TEST(Synth, TonalRecipesPlayTheirPitches) {
    auto dominant = [](const json& recipe, double from, double to) {
        const auto pcm = engine::SynthesizePcm(recipe);
        const auto x = audiotest::Channel(pcm, 0, static_cast<size_t>(from * pcm.frequency),
                                          static_cast<size_t>((to - from) * pcm.frequency));
        return audiotest::DominantFrequency(x, pcm.frequency, 100, 5000);
    };
    EXPECT_NEAR(dominant({{"recipe", "turbo_whine"}, {"hz", 3000}}, 0.0, 0.5), 3000.0, 5.0);
    EXPECT_NEAR(dominant({{"recipe", "tyre_skid"}, {"hz", 1200}}, 0.0, 1.0), 1200.0, 40.0);
    // Two-tone: high for the first half of each period, low for the second.
    const json twoTone = {{"recipe", "siren"},
                          {"mode", "two_tone"},
                          {"low_hz", 450},
                          {"high_hz", 600},
                          {"period", 1.0}};
    EXPECT_NEAR(dominant(twoTone, 0.1, 0.4), 600.0, 3.0);
    EXPECT_NEAR(dominant(twoTone, 0.6, 0.9), 450.0, 3.0);
    // Wail: rises from low to high over 60% of the period.
    const json wail = {{"recipe", "siren"}, {"low_hz", 600}, {"high_hz", 1350}, {"period", 3.0}};
    EXPECT_NEAR(dominant(wail, 1.75, 1.85), 1350.0, 30.0);
    EXPECT_NEAR(dominant(wail, 2.95, 3.05), 600.0, 30.0);
    EXPECT_NEAR(dominant({{"recipe", "win_jingle"}, {"root_hz", 400}}, 0.0, 0.1), 400.0, 15.0);
}

struct BadRecipe {
    const char* recipe;
    const char* mentions;  // the error names the problem
};

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, LogAnErrorAndGiveShortSilence) {
    LogCapture log;
    const engine::PcmData pcm = engine::SynthesizePcm(json::parse(GetParam().recipe), "bad");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().mentions), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Clip 'bad'"), 1);
    EXPECT_NEAR(pcm.seconds(), engine::kSilentClipSeconds, 1e-3);
    EXPECT_GT(pcm.frequency, 0);
    for (float v : pcm.samples) ASSERT_EQ(v, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Synth, BadRecipes,
    ::testing::Values(BadRecipe{R"({"recipe": "warp_drive"})", "unknown recipe 'warp_drive'"},
                      BadRecipe{R"({"recipe": 5})", "expected"}, BadRecipe{R"([1, 2])", "expected"},
                      BadRecipe{R"({"base_hz": 90})", "expected"},
                      BadRecipe{R"({"recipe": "engine_loop", "base_hz": "fast"})", "base_hz"},
                      BadRecipe{R"({"recipe": "engine_loop", "seconds": -1})", "seconds"},
                      BadRecipe{R"({"recipe": "engine_loop", "cylinders": 2.5})", "cylinders"},
                      BadRecipe{R"({"recipe": "tyre_roll", "surface": "lava"})", "surface"},
                      BadRecipe{R"({"recipe": "hit", "strength": 3})", "strength"},
                      BadRecipe{R"({"recipe": "tone", "rate": 100})", "rate"},
                      BadRecipe{R"({"recipe": "tone", "gain": 0})", "gain"}));

TEST(Synth, UnknownParameterIsAWarningNotAFailure) {
    LogCapture log;
    const auto pcm = engine::SynthesizePcm({{"recipe", "ui_click"}, {"hertz", 900}});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"hertz\""), 1);
    EXPECT_GT(audiotest::Peak(std::vector<float>(pcm.samples.begin(), pcm.samples.end())), 0.5);
}

TEST(Synth, BuildClipNamesTheClipAfterItsRecipe) {
    const auto clip = engine::BuildClip({{"recipe", "hit"}, {"strength", "light"}});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "hit");
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 13230);
    EXPECT_NEAR(clip->length(), 0.3f, 1e-4f);
}

}  // namespace
