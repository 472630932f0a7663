#include "game/garage/GarageLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vehicle/CarController.h"

namespace garage {

// The tuning model and its screen, the level picker and the ad front are not part of this
// build yet: cars load no tuning, keep size class 1, and the screens and the offer ad report
// that they are missing.

void LoadTuning(engine::GameObject&, const std::string&) {}

std::string TuningString(engine::GameObject&) {
    return {};
}

float CameraOffsetFactor(engine::GameObject&) {
    return 1.0f;
}

bool StartTuning(Vexa::CarController&) {
    engine::Log::Error("TuningManager.Instance is NULL please add prefab to the scene");
    return false;
}

bool ShowLevelPicker() {
    engine::Log::Warning("Garage: the scene has no level picker");
    return false;
}

void BindMoneyOfferAd(const void*, std::function<void()>) {}

void UnbindMoneyOfferAd(const void*) {}

bool ShowMoneyOfferAd() {
    engine::Log::Warning("Garage: no ad front in this build; the offer is not shown");
    return false;
}

}  // namespace garage
