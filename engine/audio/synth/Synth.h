#pragma once
// Procedural sound synthesis. A recipe is a JSON object naming the recipe and its
// parameters, e.g. {"recipe": "engine_loop", "band": "low", "base_hz": 55, "seconds": 1.0}.
// Parameters every recipe takes:
//   "seconds"  length (each recipe has its own default; loops are trimmed to whole cycles)
//   "seed"     noise seed (default 1): the same recipe and seed always give the same samples
//   "gain"     peak level in (0, 1] (default 0.8)
//   "rate"     sample rate, 8000..96000 (default 44100)
// An unknown recipe or a bad parameter is logged as an error and gives a short silent clip;
// an unused key is logged as a warning (it is most likely a typo).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/PcmData.h"

namespace engine {

class AudioClip;

// Samples of `recipe`; `context` (an asset name) prefixes the messages.
PcmData SynthesizePcm(const nlohmann::json& recipe, std::string_view context = {});
// A clip named after the recipe holding SynthesizePcm's samples.
std::unique_ptr<AudioClip> BuildClip(const nlohmann::json& recipe);

struct RecipeSummary {
    std::string name;
    bool loops;  // meant to be played looping; its end joins its start without a click
};
std::vector<RecipeSummary> SynthRecipes();

// The silent clip used in place of a broken recipe.
constexpr double kSilentClipSeconds = 0.05;

}  // namespace engine
