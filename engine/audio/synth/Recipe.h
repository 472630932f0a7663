#pragma once
// What a synthesis recipe sees: its parameters (read with defaults and allowed ranges, every
// problem collected for one clear message) and the mono signal it fills.
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/Dsp.h"

namespace engine::synth {

class Params {
public:
    explicit Params(const nlohmann::json& recipe) : j_(recipe) {}

    // A number in [min, max]; `fallback` when absent. Wrong type or range is recorded as an
    // error and gives the fallback.
    double Number(std::string_view key, double fallback, double min, double max);
    int Integer(std::string_view key, int fallback, int min, int max);
    // One of `options`; `fallback` when absent.
    std::string Choice(std::string_view key, std::string_view fallback,
                       std::span<const std::string_view> options);
    std::string Choice(std::string_view key, std::string_view fallback,
                       std::initializer_list<std::string_view> options) {
        return Choice(key, fallback,
                      std::span<const std::string_view>(options.begin(), options.size()));
    }

    const std::vector<std::string>& errors() const { return errors_; }
    // Keys the recipe never asked for (typos in designer data).
    std::vector<std::string> UnusedKeys() const;

private:
    const nlohmann::json& j_;
    std::set<std::string, std::less<>> used_;
    std::vector<std::string> errors_;
};

struct Signal {
    double rate = 44100.0;
    Rng rng{1};
    Buffer samples;  // mono

    size_t Frames(double seconds) const { return static_cast<size_t>(seconds * rate + 0.5); }
};

using RecipeFn = void (*)(Params&, Signal&);

struct RecipeInfo {
    const char* name;
    RecipeFn build;
    bool loops;  // made to be played looping: the end joins the start seamlessly
};

const std::vector<RecipeInfo>& Recipes();

// --- The recipes, one family per file ---
void EngineLoop(Params&, Signal&);  // EngineRecipes.cpp
void TurboWhine(Params&, Signal&);  // TurboRecipes.cpp
void BlowOff(Params&, Signal&);     // TurboRecipes.cpp
void Backfire(Params&, Signal&);    // EngineRecipes.cpp
void TyreRoll(Params&, Signal&);    // TyreRecipes.cpp
void TyreSkid(Params&, Signal&);    // TyreRecipes.cpp
void Wind(Params&, Signal&);        // WindRecipe.cpp
void Hit(Params&, Signal&);         // ImpactRecipes.cpp
void Scrape(Params&, Signal&);      // ImpactRecipes.cpp
void Glass(Params&, Signal&);       // GlassRecipe.cpp
void Siren(Params&, Signal&);       // SirenRecipe.cpp
void Door(Params&, Signal&);        // DoorRecipe.cpp
void Explosion(Params&, Signal&);   // ExplosionRecipe.cpp
void UiClick(Params&, Signal&);     // UiRecipes.cpp
void WinJingle(Params&, Signal&);   // UiRecipes.cpp
void Tone(Params&, Signal&);        // UiRecipes.cpp

}  // namespace engine::synth
