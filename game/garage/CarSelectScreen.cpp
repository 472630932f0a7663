/*
 * Runs the car change inside a level. Opening the screen stores the player's car in playerLastCar,
 * and each step then rebinds the player to another entry of the controller's AllCars. That stored
 * car decides which car is charged for, which one is given back to its own driver and where the
 * way back leads. A choice goes through TakeOver and then CloseScreen, at once for a free car or
 * from the ad payout for a police car. Controls go off with each RefreshUI and come back only in
 * CloseScreen, so every way out has to end there.
 */
#include "game/garage/CarSelectScreen.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/ai/PositioningAIControl.h"
#include "game/flow/AdsManager.h"
#include "game/garage/CarSelectScreenReport.h"
#include "game/garage/TuningManager.h"
#include "game/localization/LabelTexts.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/Languages.h"
#include "game/modes/CarDemolitionScore.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/modes/RaceController.h"
#include "game/services/CursorLocker.h"
#include "game/services/PlatformDetector.h"
#include "game/settings/SettingsMenu.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/InitializePlayer.h"

void CarSelectScreen::Reflect(engine::TypeBuilder<CarSelectScreen>& t) {
    t.Field("UseCarSelectinoScreen", &CarSelectScreen::UseCarSelectinoScreen)
        .Field("SwitchCarsForAd", &CarSelectScreen::SwitchCarsForAd)
        .Field("_carIndexT", &CarSelectScreen::_carIndexT)
        .Field("_carNameT", &CarSelectScreen::_carNameT)
        .Field("_selectCarBtn", &CarSelectScreen::_selectCarBtn)
        .Field("_adLabel", &CarSelectScreen::_adLabel)
        .Field("_botCarLabel", &CarSelectScreen::_botCarLabel)
        .Field("_carSelectContainer", &CarSelectScreen::_carSelectContainer)
        .Method("NextCar", &CarSelectScreen::NextCar)
        .Method("PreviousCar", &CarSelectScreen::PreviousCar)
        .Method("OnClick_TakeControl", &CarSelectScreen::OnClick_TakeControl)
        .Method("OnClick_BackToOldCar", &CarSelectScreen::OnClick_BackToOldCar)
        .ExecutionOrder(Vexa::order::kCarSelection);
}

namespace {

// Null when the scene has no game controller, so entry points test it before use.
Vexa::GameController* Controller() {
    return Vexa::GameController::Instance.Get();
}

// Gives -1 for a null car or one that is not in the list. NextCar and PreviousCar count on that
// value to land on the first or last car.
int IndexOf(const Vexa::GameController& gc, const Vexa::CarController* car) {
    for (size_t i = 0; i < gc.AllCars.size(); ++i)
        if (car && gc.AllCars[i].Get() == car) return static_cast<int>(i);
    return -1;
}

// Does nothing for a null car or a car without the component, so callers need not know how a car
// is equipped.
template <class T>
void SetEnabledOn(Vexa::CarController* car, bool enabled) {
    if (!car) return;
    if (auto* c = car->GetComponent<T>()) c->SetEnabled(enabled);
}

// Sets a flag and leaves the component in place. A police car the player has taken over is
// therefore still found as one by IsRewardedCar and DisplayNameOf.
void SetPoliceLogic(Vexa::CarController* car, bool disabled) {
    if (!car) return;
    if (auto* police = car->GetComponent<PoliceCarLogic>()) police->DisableLogic = disabled;
}

}  // namespace

// The payout callback captures this object and is bound under it as owner, which is what lets
// OnDestroy take it back.
void CarSelectScreen::Awake() {
    Instance.Claim(this);
    if (_carSelectContainer && _carSelectContainer->IsShown()) _carSelectContainer->HideInstant();
    AdsManager::BindPayout(AdsManager::RewardType::RewardedCar, this, [this] { RewardCar(); });
    carselectreport::Register();
}

void CarSelectScreen::OnDestroy() {
    Instance.Release(this);
    // Without this the ads manager would keep a callback into a destroyed screen.
    AdsManager::UnbindPayout(this);
}

// False tells the caller to switch cars itself. True means the request is dealt with, even when
// nothing new is shown because the player is tuning or the screen is already open.
bool CarSelectScreen::ShowCarSelectionScreen() {
    if (!UseCarSelectinoScreen || RaceController::Instance) return false;
    if (!_carSelectContainer || !Controller()) {
        // The flag limits the warning to one per screen, as the next-car action can be repeated at
        // will.
        if (!reportedMissingScreen_) {
            reportedMissingScreen_ = true;
            engine::Log::Warning(
                "CarSelectScreen: no screen container or game controller; switching cars "
                "directly");
        }
        return false;
    }
    // The tuning screen has the car: the next-car action waits (and switches nothing).
    if (TuningManager::IsTuning) {
        engine::Log::Info("CarSelectScreen: not while tuning");
        return true;
    }
    // Open already (one fading out opens again properly).
    if (_carSelectContainer->IsShown() && !_carSelectContainer->IsHiding()) return true;
    // Chosen from the pause menu (or the key pressed while it is open): the game runs again.
    if (auto* pause = Tamber::Menus::SettingsMenu::Instance.Get(); pause && pause->IsOpen())
        pause->OnClick_Continue();
    CursorLocker::UnlockCursor();
    _carSelectContainer->Show();
    // Has to be stored before RefreshUI, which compares the shown car with it: a player already
    // driving a police car must not see the ad label on it. An already open screen returned above,
    // so stepping through cars does not overwrite it.
    playerLastCar = Controller()->PlayerCar1();
    Controller()->HideAnyManager();
    RefreshUI();
    _isInUse = true;
    return true;
}

// A vehicle named "Red Van" looks up "carselect.car.red_van". A missing label and a label with
// empty text both fall through to the vehicle name, and an empty vehicle name to the object's
// name.
std::string CarSelectScreen::DisplayNameOf(const Vexa::CarController* car) {
    if (!car) return {};
    const std::string& vehicleName = car->VehicleName;
    std::string id = "carselect.car.";
    if (car->GetComponent<PoliceCarLogic>()) {
        id += "police";
    } else {
        // The loop variable is unsigned because std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        for (unsigned char c : vehicleName)
            id += c == ' ' ? '_' : static_cast<char>(std::tolower(c));
    }
    const auto* table = TamberTranslation::LabelTexts::Shipped();
    if (const auto* texts = table ? table->Find(id) : nullptr) {
        // A language code that is not recognised gives no value, and the English text is then
        // taken.
        const std::optional<TamberTranslation::Lang> lang =
            TamberTranslation::LanguageOfCode(TamberTranslation::LanguageManager::GetLanguage());
        const std::string& text =
            (*texts)[static_cast<size_t>(lang.value_or(TamberTranslation::Lang::ENG))];
        if (!text.empty()) return text;
    }
    return vehicleName.empty() ? car->gameObject()->name : vehicleName;
}

// The car the player came with is free even if it is a police car, so stepping round to it again
// costs nothing. Null is not rewarded.
bool CarSelectScreen::IsRewardedCar(const Vexa::CarController* car) const {
    return car && car != playerLastCar.Get() && car->GetComponent<PoliceCarLogic>() != nullptr;
}

// Redraws the labels from the car the controller has bound now, so it must run after
// UpdateSelectedCars.
void CarSelectScreen::RefreshUI() {
    Vexa::GameController* gc = Controller();
    if (!gc) return;
    Vexa::CarController* car = gc->PlayerCar1();
    // The index is shown from 1: the third of five cars reads "3/5". With no car bound the number
    // shown is 1.
    if (_carIndexT)
        _carIndexT->text = std::to_string(car ? IndexOf(*gc, car) + 1 : 1) + "/" +
                           std::to_string(gc->AllCars.size());
    if (_carNameT) _carNameT->text = DisplayNameOf(car);
    const bool forAd = IsRewardedCar(car) && SwitchCarsForAd;
    if (_adLabel) _adLabel->SetActive(forAd);
    if (_botCarLabel) _botCarLabel->SetActive(forAd);
    // Repeated after every step, because the car just shown must also lose the player's input as
    // its control.
    SetControlsEnabled(false);
}

// Wraps at the end: with five cars, index 4 gives 5, which is past the last, so 0 is shown. A
// current car outside the list (-1) also leads to 0.
void CarSelectScreen::NextCar() {
    Vexa::GameController* gc = Controller();
    if (!gc || gc->AllCars.empty()) return;
    const int count = static_cast<int>(gc->AllCars.size());
    const int at = IndexOf(*gc, gc->PlayerCar1());
    ShowCar(at + 1 >= count ? 0 : at + 1);
}

// Wraps at the start: with five cars, index 0 goes to 4. A current car outside the list (-1) gives
// -2 and so also lands on 4.
void CarSelectScreen::PreviousCar() {
    Vexa::GameController* gc = Controller();
    if (!gc || gc->AllCars.empty()) return;
    const int count = static_cast<int>(gc->AllCars.size());
    const int at = IndexOf(*gc, gc->PlayerCar1());
    ShowCar(at - 1 < 0 ? count - 1 : at - 1);
}

// Needs a controller and an index inside AllCars; both callers have checked the first and computed
// the second from the list's size.
void CarSelectScreen::ShowCar(int index) {
    Vexa::GameController* gc = Controller();
    Vexa::CarController* car = gc->AllCars[static_cast<size_t>(index)].Get();
    // An empty entry or a car on its way out leaves the present car on show.
    if (!car || car->IsDestroying()) return;
    // The player lets go of the old car before the controller binds the new one, and its object is
    // made active so that the binding finds it switched on.
    if (Vexa::InitializePlayer* player = gc->Player1()) {
        player->Uninitialize();
        player->gameObject()->SetActive(true);
    }
    gc->UpdateSelectedCars(car);
    RefreshUI();
}

// A free car is taken at once. For a police car that costs an ad this only asks for the ad and
// leaves the screen open; the car changes hands when the payout calls RewardCar.
void CarSelectScreen::OnClick_TakeControl() {
    Vexa::GameController* gc = Controller();
    if (!gc) return;
    if (IsRewardedCar(gc->PlayerCar1()) && SwitchCarsForAd) {
        if (AdsManager* ads = AdsManager::Instance()) {
            // Counts requests, whether or not a payout follows. Paid cars are the forAd entries in
            // takeOvers_.
            ++adsAsked_;
            ads->ShowRewardedAd(AdsManager::RewardType::RewardedCar);
        }
        return;
    }
    TakeOver(true);
    CloseScreen();
}

// Makes the shown car the player's and returns the former one to its AI. It must run while
// playerLastCar still names the car left behind, and before CloseScreen, which switches the input
// back on. The argument is false only on the ad route, which is why its opposite is recorded as
// forAd.
void CarSelectScreen::TakeOver(bool dropOldScoring) {
    Vexa::GameController* gc = Controller();
    Vexa::CarController* car = gc ? gc->PlayerCar1() : nullptr;
    if (!car) return;
    takeOvers_.push_back({car->gameObject()->name, !dropOldScoring});
    // The car's own driver and police logic go off before the player's input is attached, so two
    // drivers do not steer one car.
    SetEnabledOn<Vexa::PositioningAIControl>(car, false);
    SetPoliceLogic(car, true);
    if (Vexa::InitializePlayer* player = gc->Player1())
        if (auto* input = player->GetComponentInChildren<Vexa::CarControllerInput>(true))
            car->SetCarControl(input);
    Vexa::CarController* old = playerLastCar.Get();
    // The car the player left goes back to its own driver (not when it is the same car).
    if (old && old != car) {
        SetEnabledOn<Vexa::PositioningAIControl>(old, true);
        SetPoliceLogic(old, false);
        // Only a free change strips the demolition and stunt scoring from the old car; after an ad
        // that car keeps both.
        if (dropOldScoring) {
            if (auto* demolition = old->GetComponent<CarDemolitionScore>())
                demolition->RemoveDamageSys();
            if (auto* stunt = old->GetComponent<PlayerStunt>()) engine::Object::Destroy(stunt);
        }
    }
}

void CarSelectScreen::RewardCar() {
    // A payout after the screen closed (or a second one) has nothing to hand over.
    if (!_isInUse) {
        engine::Log::Warning("CarSelectScreen: a car reward with the screen closed; ignored");
        return;
    }
    engine::Log::Info("Reward player with CAR");
    TakeOver(false);
    CloseScreen();
    // Started after the first close, so the screen is already marked unused and a second payout in
    // the meantime is ignored.
    StartCoroutine(CloseAgainAfterTheAd());
}

// Waits in real time, so a time scale of zero does not hold it up, then repeats the whole closing
// sequence: managers' UI, controls and cursor.
engine::Routine CarSelectScreen::CloseAgainAfterTheAd() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    CloseScreen();
}

// Rebinds only when another car is on show, with the same release and bind order as ShowCar.
// TakeOver has not run for the cars merely looked at, so their AI and police logic need no
// undoing.
void CarSelectScreen::OnClick_BackToOldCar() {
    Vexa::GameController* gc = Controller();
    if (gc && playerLastCar && gc->PlayerCar1() != playerLastCar.Get()) {
        if (Vexa::InitializePlayer* player = gc->Player1()) {
            player->Uninitialize();
            player->gameObject()->SetActive(true);
        }
        gc->UpdateSelectedCars(playerLastCar.Get());
    }
    CloseScreen();
}

// The common end of every way out. It tolerates running twice, as it does after an ad, since each
// step sets a fixed state and toggles nothing.
void CarSelectScreen::CloseScreen() {
    if (Vexa::GameController* gc = Controller()) gc->ShowAnyManager();
    if (_carSelectContainer) _carSelectContainer->Hide();
    SetControlsEnabled(true);
    // On mobile the cursor is left alone.
    if (!PlatformDetector::IsMobile()) CursorLocker::LockCursor();
    _isInUse = false;
}

// Switches the player's canvases and driving input together, inactive child objects included.
// Without a bound player there is nothing to switch.
void CarSelectScreen::SetControlsEnabled(bool enabled) {
    Vexa::GameController* gc = Controller();
    Vexa::InitializePlayer* player = gc ? gc->Player1() : nullptr;
    if (!player) return;
    for (engine::Canvas* canvas : player->GetComponentsInChildren<engine::Canvas>(true))
        canvas->SetEnabled(enabled);
    auto* input = player->GetComponentInChildren<Vexa::CarControllerInput>(true);
    if (!input) return;
    input->SetEnabled(enabled);
    // A disabled input keeps what it last read (a held throttle): the shown car is let go
    // while the screen is open, and the car the player ends up in gets the input back.
    Vexa::CarController* car = gc->PlayerCar1();
    // An input still tied to a different car is left as it is. Otherwise it is detached only if it
    // is what drives the car, and attached only if nothing else does, so an AI control is not
    // displaced in either direction.
    if (!car || input->Car() != car) return;
    if (!enabled && car->CarControl() == input)
        car->SetCarControl(nullptr);
    else if (enabled && !car->CarControl())
        car->SetCarControl(input);
}

ENGINE_REGISTER(CarSelectScreen)
