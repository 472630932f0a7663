#pragma once
// The garage's calls into the screens and models it shares with the rest of the menu: the
// car's tuning (its saved text and its size class), the tuning screen and the level picker.
// They are gathered here so the garage itself stays free of those headers.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}
namespace Vexa {
class CarController;
}
class VehicleShop;

namespace garage {

// Loads a tuning string onto a spawned car (nothing when the car has no tuning or the text
// is empty).
void LoadTuning(engine::GameObject& car, const std::string& tuning);
// The car's tuning text as it is now; empty when the car has no tuning.
std::string TuningString(engine::GameObject& car);
// The car's size class for the garage camera (1 when the car has no tuning).
float CameraOffsetFactor(engine::GameObject& car);
// What the car wears, read back from the car itself: "tuning" (its tuning text now),
// "wheel_set" and "wheel_model" (the model mounted on its first wheel).
void DescribeLook(engine::GameObject& car, nlohmann::json& out);
// Plugs the garage into the tuning screen (it then saves the car's tuning through the shop
// and comes back to the garage view); Disconnect unplugs it when the shop goes.
void ConnectTuningScreen(VehicleShop& shop);
void DisconnectTuningScreen(const VehicleShop& shop);
// Opens the tuning screen on the car; false when the scene has no tuning screen.
bool StartTuning(Vexa::CarController& car);
// Shows the level picker; false when the scene has none.
bool ShowLevelPicker();

// The money shop's offer ad: the payout is routed to `pay` while `owner` is bound.
void BindMoneyOfferAd(const void* owner, std::function<void()> pay);
void UnbindMoneyOfferAd(const void* owner);
// Asks for a rewarded ad of the money offer kind; false when there is no ad front.
bool ShowMoneyOfferAd();

}  // namespace garage
