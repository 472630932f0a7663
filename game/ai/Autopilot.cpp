/*
 * Gives a car an AI driver of the kind its path calls for, while the process-wide switch is on.
 * SetEnabled must therefore come before TakeOver, which does nothing otherwise.
 */
#include "game/ai/Autopilot.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/ai/AIConfigAssets.h"
#include "game/ai/AIPath.h"
#include "game/ai/DriftAIControl.h"
#include "game/ai/RaceAIControl.h"
#include "game/vehicle/CarController.h"

namespace Vexa::Autopilot {
namespace {
bool enabled = false;
// The driver's tuning when the path brings none.
constexpr const char* kFallbackConfig = "AutopilotAIConfig";
}  // namespace

void SetEnabled(bool on) {
    enabled = on;
}

bool Enabled() {
    return enabled;
}

void TakeOver(CarController* car) {
    // A car that already has a route follower is left alone, so repeated calls don't stack
    // drivers.
    if (!enabled || !car || car->GetComponent<PositioningAIControl>()) return;
    AIPath* path = AIPath::FirstPath();
    if (!path) {
        engine::Log::Warning("Autopilot: the level has no AI path; the player drives");
        return;
    }
    // A drift course's path brings a drift driver's config: the drift driver takes the car.
    if (dynamic_cast<DriftAIConfigAsset*>(path->AIConfigAsset.Get())) {
        auto* drifter = car->gameObject()->AddComponent<DriftAIControl>();
        if (!drifter) return;
        drifter->AIPath = path;
        drifter->AIConfigAsset = path->AIConfigAsset;
        engine::Log::Info("Autopilot drifts {}", car->gameObject()->name);
        return;
    }
    auto* driver = car->gameObject()->AddComponent<RaceAIControl>();
    if (!driver) return;
    driver->SetAutopilot(true);
    driver->AIPath = path;
    driver->AIConfigAsset = path->AIConfigAsset;
    // The config has to be in place before the driver's start-up, because BaseAIControl::StartUp
    // runs once and leaves a driver without a config idle.
    if (!driver->AIConfigAsset)
        driver->AIConfigAsset = static_cast<BaseAIConfigAsset*>(
            engine::Assets::Load(kFallbackConfig, BaseAIConfigAsset::StaticType()));
    engine::Log::Info("Autopilot drives {}", car->gameObject()->name);
}

}  // namespace Vexa::Autopilot
