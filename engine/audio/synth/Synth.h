#pragma once
// Procedural sound synthesis. A recipe is a JSON object naming the recipe and its
// parameters, e.g. {"recipe": "engine_loop", "band": "low", "base_hz": 55, "seconds": 1.0}.
// Parameters every recipe takes:
//   "seconds"  length (each recipe has its own default)
//   "seed"     noise seed (default 1): the same recipe and seed always give the same samples
//   "gain"     peak level in (0, 1] (default 0.8); every clip is normalised to it
//   "rate"     sample rate, 8000..96000 (default 44100)
// The recipes (L = made to loop: the end joins the start seamlessly; pitches move slightly
// so whole cycles fit the length):
//   engine_loop  L  band low|mid|high, base_hz (firing frequency; default 55/95/160),
//                   cylinders 1..16 (4), harmonics 1..40 (10), roughness 0..1
//   turbo_whine  L  hz (2600), hiss 0..1 (0.25)
//   blow_off        start_hz (3800), end_hz (900)
//   backfire        pops 1..8 (2), strength 0..1 (0.7)
//   tyre_roll    L  surface asphalt|ground|sand|gravel|dirt|desert|snow|ice
//   tyre_skid    L  surface (as above), hz (squeal pitch on asphalt 1000, ice 1400)
//   wind         L  hz (500), gustiness 0..1 (0.4)
//   hit             strength light|medium|heavy
//   scrape       L  strength light|medium|heavy
//   glass           strength light|medium|heavy, shards 1..400 (12/30/60)
//   siren        L  mode two_tone|wail, low_hz, high_hz, period (s); seconds rounds to
//                   whole periods
//   door            action open|close
//   explosion       size 0.1..2 (1)
//   ui_click        hz (1700)
//   win_jingle      root_hz (523.25), step (s between notes, 0.12)
//   tone         L  hz (440): a plain sine, for calibration and tests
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

// The short silent clip used in place of a broken recipe.
constexpr double kSilentClipSeconds = 0.05;
PcmData SilentPcm();

}  // namespace engine
