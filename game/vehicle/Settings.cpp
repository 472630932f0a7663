/*
 * Loads the framework's settings and hands them out through B. B::Settings keeps the loaded root
 * asset in a process-wide cache and falls back to built-in defaults when loading fails. The other
 * two accessors go through it and replace a missing sub-asset with the same defaults. The code
 * also reads layer fields from JSON and describes the settings types to the loader.
 */
#include "game/vehicle/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/services/PlatformDetector.h"

// Layers: a number or a layer name from the content's layer table.
template <>
struct engine::FieldIO<Vexa::Layer> {
    // An unknown name or a value of the wrong kind only warns and leaves v as it was, so the field
    // keeps its default.
    static void Read(Vexa::Layer& v, const json& j, LoadContext& c) {
        if (j.is_number_integer()) {
            v.value = j.get<int>();
        } else if (j.is_string()) {
            int layer = Layers::NameToLayer(j.get<std::string>());
            if (layer < 0)
                c.Warn("", "unknown layer name " + j.dump());
            else
                v.value = layer;
        } else {
            c.Warn("", "expected a layer index or name");
        }
    }
    static json Write(const Vexa::Layer& v, SaveContext&) { return v.value; }
};

namespace Vexa {

void GameSettings::Reflect(engine::TypeBuilder<GameSettings>& t) {
    t.Field("EnumMeasurementSystem", &GameSettings::EnumMeasurementSystem)
        .Field("LayerForAiDetection", &GameSettings::LayerForAiDetection)
        .Field("AvailableVehicles", &GameSettings::AvailableVehicles);
}

bool GameSettings::IsMobilePlatform() {
    return PlatformDetector::IsMobile();
}

void GameSettings::OnLoaded() {
    // Read takes any integer, so the range is checked here after loading: -1 or 32 is logged and
    // becomes 0.
    if (LayerForAiDetection.value < 0 || LayerForAiDetection.value >= engine::Layers::kCount) {
        engine::Log::Error("GameSettings '{}': LayerForAiDetection {} is outside 0..31; using 0",
                           name, LayerForAiDetection.value);
        LayerForAiDetection = 0;
    }
}

void ResourcesSettings::Reflect(engine::TypeBuilder<ResourcesSettings>& t) {
    t.Field("PlayerControllerTemplate", &ResourcesSettings::PlayerControllerTemplate)
        .Field("PlayerControllerTemplate_ForMobile",
               &ResourcesSettings::PlayerControllerTemplate_ForMobile)
        .Field("RovoMainCamera", &ResourcesSettings::RovoMainCamera)
        .Field("DefaultGroundDetection", &ResourcesSettings::DefaultGroundDetection);
}

void Settings::Reflect(engine::TypeBuilder<Settings>& t) {
    t.Field("GameSettings", &Settings::GameSettings)
        .Field("ResourcesSettings", &Settings::ResourcesSettings);
}

namespace {

template <class T>
T* Fallback() {
    // One object per type T, made on the first call and returned by every later one, so callers
    // may hold the pointer.
    static T* fallback = [] {
        auto* made = new T();  // lives for the process, like loaded assets
        made->name = "built-in defaults";
        return made;
    }();
    return fallback;
}

// Defaults that hang together: the default root holds the default sub-assets.
Settings* FallbackSettings() {
    Settings* settings = Fallback<Settings>();
    // Only empty references are filled, so repeated calls change nothing once the defaults are
    // linked.
    if (!settings->GameSettings) settings->GameSettings = Fallback<GameSettings>();
    if (!settings->ResourcesSettings) settings->ResourcesSettings = Fallback<ResourcesSettings>();
    return settings;
}

// State shared by the three accessors of B: the loaded root, the folder that failed, and which
// missing sub-assets were already logged.
struct Cache {
    engine::Ref<Settings> settings;
    // The content folder a failed load was tried in: not tried again there (one error, not
    // one per call).
    std::string failedRoot;
    bool reportedGame = false;
    bool reportedResources = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

Settings* B::Settings() {
    Cache& cache = TheCache();
    // The handle is tested on each call, so a root asset that has gone away leads to a new load.
    if (cache.settings) return cache.settings.Get();
    const std::string root = engine::Assets::ContentRoot().string();
    // After a failure in one content folder, calls there go straight to the defaults; once
    // ContentRoot names another folder, the load is tried again.
    if (cache.failedRoot != root) {
        cache.settings = engine::Assets::Load<Vexa::Settings>("Settings");
        if (cache.settings) return cache.settings.Get();
        cache.failedRoot = root;
        engine::Log::Error("Settings asset \"Settings\" not found; built-in defaults are used");
    }
    return FallbackSettings();
}

GameSettings* B::GameSettings() {
    // Asked of the current root each time rather than cached, so the answer follows a root loaded
    // later.
    if (Vexa::GameSettings* g = Settings()->GameSettings.Get()) return g;
    if (!TheCache().reportedGame) {
        TheCache().reportedGame = true;
        engine::Log::Error("Settings has no GameSettings; built-in defaults are used");
    }
    return Fallback<Vexa::GameSettings>();
}

ResourcesSettings* B::ResourcesSettings() {
    if (Vexa::ResourcesSettings* r = Settings()->ResourcesSettings.Get()) return r;
    // The flag is never reset, so this error appears at most once per process, even if another
    // root lacks the asset too.
    if (!TheCache().reportedResources) {
        TheCache().reportedResources = true;
        engine::Log::Error("Settings has no ResourcesSettings; built-in defaults are used");
    }
    return Fallback<Vexa::ResourcesSettings>();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::GameSettings)
ENGINE_REGISTER(Vexa::ResourcesSettings)
ENGINE_REGISTER(Vexa::Settings)
