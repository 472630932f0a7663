#pragma once
// Settings: the framework's root settings asset ("Settings" in content/assets), and B, the
// static accessor every part of the framework reads it through.
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/ResourcesSettings.h"

namespace Vexa {

class Settings : public engine::Asset {
    ENGINE_TYPE(Settings, engine::Asset)
    engine::Ref<Vexa::GameSettings> GameSettings;
    engine::Ref<Vexa::ResourcesSettings> ResourcesSettings;
};

// Never null: when the content lacks an asset, the error is logged once and built-in
// defaults stand in, so callers need no checks.
struct B {
    static Vexa::Settings* Settings();
    static Vexa::GameSettings* GameSettings();
    static Vexa::ResourcesSettings* ResourcesSettings();
};

}  // namespace Vexa
