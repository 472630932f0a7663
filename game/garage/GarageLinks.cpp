/*
 * Looks up the tuning component, tuning screen, level picker or ad front on each call and returns
 * a plain fallback when it is absent. ConnectTuningScreen installs callbacks in the static
 * TuningManager::Garage and DisconnectTuningScreen clears them. The two share shopConnected, which
 * records whose callbacks are installed.
 */
#include "game/garage/GarageLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/AdsManager.h"
#include "game/flow/LevelMenu.h"
#include "game/garage/CarTuning.h"
#include "game/garage/TuningManager.h"
#include "game/garage/VehicleShop.h"
#include "game/garage/WheelTuner.h"
#include "game/vehicle/CarController.h"

namespace garage {

namespace {
const VehicleShop* shopConnected = nullptr;  // the shop the tuning screen's garage link names
}  // namespace

void LoadTuning(engine::GameObject& car, const std::string& tuning) {
    // Nothing stored: the car keeps its template's look, which is what loading the empty text
    // would give, without the model's "too short" warning on every car shown.
    if (tuning.empty()) return;
    if (auto* t = car.GetComponent<CarTuning>()) t->LoadFromStr(tuning);
}

std::string TuningString(engine::GameObject& car) {
    auto* t = car.GetComponent<CarTuning>();
    return t ? t->TuningToString() : std::string();
}

float CameraOffsetFactor(engine::GameObject& car) {
    auto* t = car.GetComponent<CarTuning>();
    return t ? t->CameraOffsetFactor : 1.0f;
}

// Adds keys to the caller's object and leaves it untouched when the car has no tuning;
// "wheel_model" appears only if the first valid wheel has a mounted model.
void DescribeLook(engine::GameObject& car, nlohmann::json& out) {
    auto* t = car.GetComponent<CarTuning>();
    if (!t) return;
    out["tuning"] = t->TuningToString();
    out["wheel_set"] = t->wheelsID;
    for (const auto& wheel : t->Wheels) {
        if (!wheel) continue;
        engine::Transform* holder = wheel->transform();
        // The holder keeps its first child; the mounted model is the last one.
        if (holder->childCount() > 1)
            out["wheel_model"] = holder->GetChild(holder->childCount() - 1)->gameObject()->name;
        // Stops after the first non-null wheel, whether or not it had a model to report.
        break;
    }
}

void ConnectTuningScreen(VehicleShop& shop) {
    // The callbacks capture this reference instead of the shop's address, and each tests it before
    // use, so a call after the shop is gone does nothing.
    engine::Ref<VehicleShop> ref(&shop);
    TuningManager::Garage.isGarage = [ref] { return static_cast<bool>(ref); };
    TuningManager::Garage.applyTuning = [ref](CarTuning& car) {
        if (ref) ref->ApplyTuning(car.TuningToString());
    };
    TuningManager::Garage.toGarage = [ref] {
        if (ref) ref->OnClick_ToGarage();
    };
    shopConnected = &shop;
}

void DisconnectTuningScreen(const VehicleShop& shop) {
    // If shop B connected after shop A, a late disconnect from A returns here and leaves B's
    // callbacks in place.
    if (shopConnected != &shop) return;
    TuningManager::Garage = {};
    shopConnected = nullptr;
}

bool StartTuning(Vexa::CarController& car) {
    if (!TuningManager::Instance) {
        engine::Log::Error("TuningManager.Instance is NULL please add prefab to the scene");
        return false;
    }
    TuningManager::Instance->StartTuning(&car);
    // The result is read from the screen's state, so a screen that was found but did not enter
    // tuning also gives false.
    return TuningManager::IsTuning;
}

bool ShowLevelPicker() {
    if (!LevelMenu::Instance) {
        engine::Log::Warning("Garage: the scene has no level picker");
        return false;
    }
    LevelMenu::Instance->ShowLevelPickerMenu();
    return true;
}

// The owner pointer is the key for removal: UnbindMoneyOfferAd passes it alone, without a reward
// kind, so the same pointer must be used for both calls.
void BindMoneyOfferAd(const void* owner, std::function<void()> pay) {
    AdsManager::BindPayout(AdsManager::RewardType::RewardMoneyOffer, owner, std::move(pay));
}

void UnbindMoneyOfferAd(const void* owner) {
    AdsManager::UnbindPayout(owner);
}

// True means the request was handed on, not that an ad was watched; the payout arrives through the
// function given to BindMoneyOfferAd.
bool ShowMoneyOfferAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning("Garage: no ad front in this scene; the offer is not shown");
        return false;
    }
    ads->ShowRewardedAd(AdsManager::RewardType::RewardMoneyOffer);
    return true;
}

}  // namespace garage
