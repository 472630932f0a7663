#pragma once
// GameSettings: game-wide designer data of the vehicle framework (units, the AI detection
// layer, the vehicles a level may offer).
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "game/vehicle/Layer.h"

namespace engine {
class Template;
}

namespace Vexa {

enum class MeasurementSystem { KM = 0, Mile = 1 };

class GameSettings : public engine::Asset {
    ENGINE_TYPE(GameSettings, engine::Asset)
    // Unit of SpeedInHour: km/h or mph.
    MeasurementSystem EnumMeasurementSystem = MeasurementSystem::KM;
    // Layer of the vehicles' AI detection colliders and of the AI drivers' detection mask.
    Layer LayerForAiDetection;
    // Vehicle templates.
    std::vector<engine::Ref<engine::Template>> AvailableVehicles;

    // The platform detector's mobile flag.
    static bool IsMobilePlatform();

    // A layer outside 0..31 is logged and replaced by the default layer.
    void OnLoaded() override;
};

}  // namespace Vexa

ENGINE_ENUM_NAMES(Vexa::MeasurementSystem, "KM", "Mile")
