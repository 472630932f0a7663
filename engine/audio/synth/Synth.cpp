/*
 * Turns a JSON recipe into mono float PCM. SynthesizePcm finds the builder by name in the Recipes
 * table and hands it a Params reader and a Signal to fill, then scales the result to the gain and
 * narrows it to float. A bad value does not stop the builder: Params notes the error and returns
 * the fallback, so one run gathers the problems into one message before the sound is dropped for
 * silence.
 */
#include "engine/audio/synth/Synth.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Recipe.h"
#include "engine/core/Log.h"

namespace engine {
namespace synth {

// Built on the first call and kept until exit, so references and iterators into it stay valid.
// SynthesizePcm ignores the loops flag, which only reaches callers through SynthRecipes.
const std::vector<RecipeInfo>& Recipes() {
    static const std::vector<RecipeInfo> table = {
        {"engine_loop", EngineLoop, true},
        {"turbo_whine", TurboWhine, true},
        {"blow_off", BlowOff, false},
        {"backfire", Backfire, false},
        {"tyre_roll", TyreRoll, true},
        {"tyre_skid", TyreSkid, true},
        {"wind", Wind, true},
        {"hit", Hit, false},
        {"scrape", Scrape, true},
        {"glass", Glass, false},
        {"siren", Siren, true},
        {"door", Door, false},
        {"explosion", Explosion, false},
        {"ui_click", UiClick, false},
        {"win_jingle", WinJingle, false},
        {"tone", Tone, true},
    };
    return table;
}

double Params::Number(std::string_view key, double fallback, double min, double max) {
    // Marked before the lookup, so asking for a key counts as using it whether or not the value is
    // present or valid.
    used_.emplace(key);
    auto it = j_.find(key);
    if (it == j_.end()) return fallback;
    if (!it->is_number()) {
        errors_.push_back(fmt::format("\"{}\" should be a number, not {}", key, it->dump()));
        return fallback;
    }
    const double v = it->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(v) || v < min || v > max) {
        errors_.push_back(fmt::format("\"{}\" = {} is outside [{}, {}]", key, v, min, max));
        return fallback;
    }
    return v;
}

int Params::Integer(std::string_view key, int fallback, int min, int max) {
    const double v = Number(key, fallback, min, max);
    auto it = j_.find(key);
    // A value that failed in Number arrives here as the whole-numbered fallback, so it gets one
    // error and not two. With a range of 1 to 16, 4.0 gives 4, while 4.5 passes the range check
    // and is rejected here.
    if (it != j_.end() && it->is_number() && v != std::floor(v)) {
        errors_.push_back(fmt::format("\"{}\" should be a whole number, not {}", key, v));
        return fallback;
    }
    return static_cast<int>(v);
}

std::string Params::Choice(std::string_view key, std::string_view fallback,
                           std::span<const std::string_view> options) {
    used_.emplace(key);
    auto it = j_.find(key);
    if (it == j_.end()) return std::string(fallback);
    if (it->is_string()) {
        const std::string v = it->get<std::string>();
        if (std::find(options.begin(), options.end(), v) != options.end()) return v;
    }
    // Reached by a wrong type as well as by an unlisted string.
    errors_.push_back(
        fmt::format("\"{}\" = {} is not one of: {}", key, it->dump(), fmt::join(options, ", ")));
    return std::string(fallback);
}

std::vector<std::string> Params::UnusedKeys() const {
    std::vector<std::string> out;
    // key() throws on array elements, so the recipe must be an object; SynthesizePcm checks that
    // first.
    for (auto it = j_.begin(); it != j_.end(); ++it)
        if (!used_.contains(it.key())) out.push_back(it.key());
    return out;
}

}  // namespace synth

// Holds 0.05 * 44100 = 2205 zero samples, so callers get a playable length even after an error.
PcmData SilentPcm() {
    PcmData pcm;
    pcm.frequency = 44100;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<size_t>(kSilentClipSeconds * pcm.frequency), 0.0f);
    return pcm;
}

namespace {

std::string Prefix(std::string_view context) {
    return context.empty() ? std::string("Sound recipe") : fmt::format("Clip '{}'", context);
}
}  // namespace

PcmData SynthesizePcm(const nlohmann::json& recipe, std::string_view context) {
    // The order matters: operator[] on a const object requires the key to exist, so contains has
    // to come first.
    if (!recipe.is_object() || !recipe.contains("recipe") || !recipe["recipe"].is_string()) {
        Log::Error("{}: expected {{\"recipe\": \"<name>\", ...}}, got {}", Prefix(context),
                   recipe.dump());
        return SilentPcm();
    }
    const std::string name = recipe["recipe"].get<std::string>();
    const auto& table = synth::Recipes();
    auto info = std::find_if(table.begin(), table.end(),
                             [&](const synth::RecipeInfo& r) { return name == r.name; });
    if (info == table.end()) {
        std::vector<std::string_view> known;
        for (const auto& r : table) known.push_back(r.name);
        Log::Error("{}: unknown recipe '{}' (known: {})", Prefix(context), name,
                   fmt::join(known, ", "));
        return SilentPcm();
    }

    synth::Params params(recipe);
    // Cannot fail, as the only option is the value itself; it marks "recipe" as used so that
    // UnusedKeys does not report it.
    params.Choice("recipe", name, {name});
    synth::Signal signal;
    // Set before the builder runs, because builders derive frame counts and filter settings from
    // the rate.
    signal.rate = params.Integer("rate", 44100, 8000, 96000);
    const double gain = params.Number("gain", 0.8, 0.001, 1.0);
    signal.rng = synth::Rng(static_cast<uint64_t>(params.Integer("seed", 1, 0, 1 << 30)));
    // Builders read their parameters as they go, so both the error list and the unused keys are
    // complete only after this call.
    info->build(params, signal);

    if (!params.errors().empty()) {
        Log::Error("{}: recipe '{}': {}", Prefix(context), name, fmt::join(params.errors(), "; "));
        return SilentPcm();
    }
    for (const auto& key : params.UnusedKeys())
        Log::Warning("{}: recipe '{}' has no parameter \"{}\" (ignored)", Prefix(context), name,
                     key);

    synth::Buffer& x = signal.samples;
    // Done before Normalize so that it and the float conversion see only finite samples.
    for (double& v : x)
        if (!std::isfinite(v)) v = 0.0;
    synth::Normalize(x, gain);

    PcmData pcm;
    pcm.frequency = static_cast<int>(signal.rate);
    pcm.channels = 1;
    pcm.samples.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i) pcm.samples[i] = static_cast<float>(x[i]);
    if (pcm.samples.empty()) return SilentPcm();
    return pcm;
}

// Does not return null: a broken recipe still gives a clip, holding silence and named after the
// requested recipe, or "synth" when there is no usable name.
std::unique_ptr<AudioClip> BuildClip(const nlohmann::json& recipe) {
    std::string name = "synth";
    if (recipe.is_object() && recipe.contains("recipe") && recipe["recipe"].is_string())
        name = recipe["recipe"].get<std::string>();
    return std::make_unique<AudioClip>(SynthesizePcm(recipe), name);
}

std::vector<RecipeSummary> SynthRecipes() {
    std::vector<RecipeSummary> out;
    for (const auto& r : synth::Recipes()) out.push_back({r.name, r.loops});
    return out;
}

}  // namespace engine
