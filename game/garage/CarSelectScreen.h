#pragma once
// CarSelectScreen: the in-level screen that lets the player take over another car of the
// level. While it is open the player's binding (camera, HUD) follows each candidate car,
// the controls are off and the mode managers' UI is hidden; taking a police car costs a
// rewarded ad when SwitchCarsForAd is set. Without its container the screen never opens, so
// the next-car action switches cars directly.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Text;
class UIView;
}  // namespace engine
namespace Vexa {
class CarController;
}

class CarSelectScreen : public engine::Behaviour {
    ENGINE_TYPE(CarSelectScreen, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSelectScreen, Vexa::InstanceRule::KeepLast> Instance;
    bool UseCarSelectinoScreen = true;  // whether the screen is used at all in this level
    bool SwitchCarsForAd = true;        // whether police cars cost a rewarded ad
    engine::Ref<engine::Text> _carIndexT;
    engine::Ref<engine::Text> _carNameT;  // the shown car's name, in the current language
    engine::Ref<engine::GameObject> _selectCarBtn;
    engine::Ref<engine::GameObject> _adLabel;
    engine::Ref<engine::GameObject> _botCarLabel;
    engine::Ref<engine::UIView> _carSelectContainer;
    engine::Ref<Vexa::CarController> playerLastCar;

    // True when the screen takes over the car change.
    bool ShowCarSelectionScreen();
    bool IsInUse() const { return _isInUse; }
    void RefreshUI();
    void NextCar();
    void PreviousCar();
    void OnClick_TakeControl();
    void OnClick_BackToOldCar();
    // The payout of the rewarded ad for a police car.
    void RewardCar();
    bool IsRewardedCar(const Vexa::CarController* car) const;
    // The name the screen shows for a car: the label "carselect.car." + its vehicle name in
    // lower case with '_' for spaces ("carselect.car.police" for a police car), in the current
    // language; the plain vehicle name (or object name) when there is no such label.
    static std::string DisplayNameOf(const Vexa::CarController* car);

    // For the run report: each car taken over and whether an ad paid for it.
    struct TakeOverRecord {
        std::string car;
        bool forAd = false;
    };
    const std::vector<TakeOverRecord>& TakeOvers() const { return takeOvers_; }
    int AdsAsked() const { return adsAsked_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCar(int index);
    void TakeOver(bool dropOldScoring);
    void CloseScreen();
    void SetControlsEnabled(bool enabled);
    engine::Routine CloseAgainAfterTheAd();

    bool _isInUse = false;
    bool reportedMissingScreen_ = false;
    std::vector<TakeOverRecord> takeOvers_;
    int adsAsked_ = 0;
};
