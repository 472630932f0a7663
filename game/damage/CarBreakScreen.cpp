/*
 * Runs the breakdown screen from the first report to the player's choice. CarBrokeDown starts a
 * coroutine that shows the container, lowers the sound, counts down, pings for an ad and then
 * freezes the game with the buttons up. Repair and next car undo all of that and return to Idle,
 * while restart and main menu only put the sound back before changing scene. isBroken blocks
 * repeated reports, and volumeDivided_ records whether the lowered volume still has to be undone.
 */
#include "game/damage/CarBreakScreen.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/damage/BreakScreenAds.h"
#include "game/damage/VehicleDamageController.h"
#include "game/modes/RaceController.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/Wheel.h"
#include "game/world/TimeManager.h"

void CarBreakScreen::Reflect(engine::TypeBuilder<CarBreakScreen>& t) {
    t.ExecutionOrder(Vexa::order::kCarBreakScreen);
    t.Field("_enableFullBreakScreen", &CarBreakScreen::_enableFullBreakScreen)
        .Field("RepairForAd", &CarBreakScreen::RepairForAd)
        .Field("_changeCarBtn", &CarBreakScreen::_changeCarBtn)
        .Field("_repairCarBtn", &CarBreakScreen::_repairCarBtn)
        .Field("_restartLevelBtn", &CarBreakScreen::_restartLevelBtn)
        .Field("_adLabel", &CarBreakScreen::_adLabel)
        .Field("_carBreakContainer", &CarBreakScreen::_carBreakContainer)
        .Field("_buttonsContainer", &CarBreakScreen::_buttonsContainer)
        .Field("_countDownT", &CarBreakScreen::_countDownT)
        .Method("OnClick_RepairCar", &CarBreakScreen::OnClick_RepairCar)
        .Method("OnClick_NextCar", &CarBreakScreen::OnClick_NextCar)
        .Method("OnClick_RestartLevel", &CarBreakScreen::OnClick_RestartLevel)
        .Method("OnClick_MainMenu", &CarBreakScreen::OnClick_MainMenu)
        .Method("VerifyRepair", &CarBreakScreen::VerifyRepair);
}

namespace {

// The id outlives the component, so a screen created in a later level replaces the old report
// section instead of adding a second one; -1 means none is registered yet.
int reportSection = -1;

double Round3(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

// The volume the player hears once nothing mutes the game.
float AudibleVolume() {
    return GlobalVolumeManager::IsMutedAnyType() ? GlobalVolumeManager::volumeWasMute
                                                 : engine::AudioListener::volume();
}

void Show(engine::UIView* view) {
    if (!view) return;
    view->gameObject()->SetActive(true);
    view->Show();
}

void Hide(engine::UIView* view, bool animate) {
    if (view) view->Hide(animate);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

const char* CarBreakScreen::StateName(State s) {
    switch (s) {
        case State::Countdown:
            return "countdown";
        case State::Waiting:
            return "waiting";
        case State::Idle:
            break;
    }
    return "idle";
}

void CarBreakScreen::Awake() {
    Instance.Claim(this);
    createdAt_ = engine::Time::unscaledTime();
    SetActive(_adLabel.Get(), RepairForAd);
    // The callback captures this, so it may stay bound only as long as the screen lives; OnDestroy
    // unbinds it.
    breakads::BindRepairPayout(this, [this] { VerifyRepair(); });
    if (reportSection >= 0) engine::RunReport::RemoveSection(reportSection);
    // The section looks the screen up through Instance each time instead of capturing it, and so
    // reports null once the screen is gone.
    reportSection = engine::RunReport::AddSection("break", [](nlohmann::json& out) {
        const CarBreakScreen* s = Instance.Get();
        if (!s) {
            out = nullptr;
            return;
        }
        out["state"] = StateName(s->state_);
        out["time_scale"] = Round3(engine::Time::timeScale());
        out["listener_volume"] = Round3(engine::AudioListener::volume());
        auto& changes = out["changes"] = nlohmann::json::array();
        for (const Change& c : s->changes_)
            changes.push_back({{"t", Round3(c.t)}, {"state", StateName(c.state)}});
    });
}

void CarBreakScreen::OnDestroy() {
    breakads::UnbindPayout(this);
    // A level left by any way while the screen had the sound turned down leaves it as it was.
    RestoreSoundBeforeBreakdown();
    Instance.Release(this);
}

// Only real changes are logged, stamped in unscaled seconds since Awake so that the entries keep
// advancing while the game is frozen.
void CarBreakScreen::SetState(State s) {
    if (s == state_) return;
    state_ = s;
    changes_.push_back({engine::Time::unscaledTime() - createdAt_, s});
}

void CarBreakScreen::ForceTimeScale(float scale) {
    if (TimeManager* tm = TimeManager::Instance.Get())
        tm->ForceTimeScaleTo(scale);
    else
        engine::Time::SetTimeScale(scale);
}

// The car counts as working with a live engine, at least one live drive wheel and at least half of
// them alive, rounded down: 4 wheels need 2, 3 need 1. The separate check for one matters with a
// single wheel, where 1 / 2 is 0. No car at all counts as not broken.
void CarBreakScreen::RecheckCarBreakState() {
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    const Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (!car) {
        isBroken = false;
        return;
    }
    int alive = 0;
    for (const auto& wheel : car->DriveWheels)
        if (wheel && wheel->HealthPercent() > 0.0f) ++alive;
    const int driveWheels = static_cast<int>(car->DriveWheels.size());
    isBroken = !(alive > 0 && alive >= driveWheels / 2 && car->EngineHealth() > 0.0f);
}

// Reports are ignored while the sequence runs, while the car is already marked broken, when the
// full screen is turned off and after a race has ended, so one breakdown opens the screen once.
void CarBreakScreen::CarBrokeDown() {
    if (sequence_.IsRunning() || isBroken || !_enableFullBreakScreen) return;
    if (const RaceController* race = RaceController::Instance.Get(); race && race->HasRaceEnded())
        return;
    isBroken = true;
    SetState(State::Countdown);
    sequence_ = StartCoroutine(BreakdownSequence());
}

engine::Routine CarBreakScreen::BreakdownSequence() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    Show(_carBreakContainer.Get());
    Hide(_buttonsContainer.Get(), false);
    co_await engine::WaitForSecondsRealtime{0.1f};

    // The original volume is captured only once until the sound is restored; taking it again while
    // lowered would divide an already divided value and lose the real one.
    if (!volumeDivided_) {
        volumeBeforeBreakdown_ = AudibleVolume();
        volumeDivided_ = true;
    }
    GlobalVolumeManager::SetNewVolume(volumeBeforeBreakdown_ / kVolumeDivider);
    CursorLocker::UnlockCursor();
    ForceTimeScale(1.0f);
    engine::Text* countdown = _countDownT.Get();
    for (const char* figure : {"3", "2", "1"}) {
        if (countdown) {
            countdown->gameObject()->SetActive(true);
            countdown->text = figure;
        }
        co_await engine::WaitForSecondsRealtime{0.8f};
        // Fetched again after each wait, since the label may have been destroyed in the meantime.
        countdown = _countDownT.Get();
    }

    PingAd();
    // Gives a requested ad one frame to appear before IsInAd is asked below.
    co_await engine::NextFrame{};

    SetActive(_countDownT ? _countDownT->gameObject() : nullptr, false);
    Show(_buttonsContainer.Get());
    const bool racing = RaceController::Instance.Get() != nullptr;
    // In a race the player may restart the level but not change cars; elsewhere it is the other
    // way round.
    SetActive(_changeCarBtn.Get(), !racing);
    SetActive(_restartLevelBtn.Get(), racing);
    ForceTimeScale(0.0f);
    SetState(State::Waiting);
    if (breakads::IsInAd()) holdAfterAd_ = StartCoroutine(HoldAfterAd());
}

// The ad was requested while time still ran at 1, and its closing puts back what it found, so the
// freeze and the lowered volume are applied again afterwards. If the screen has left Waiting by
// then, nothing is touched.
engine::Routine CarBreakScreen::HoldAfterAd() {
    co_await engine::WaitWhile{[] { return breakads::IsInAd(); }};
    if (state_ != State::Waiting) co_return;
    ForceTimeScale(0.0f);
    if (volumeDivided_) GlobalVolumeManager::SetNewVolume(volumeBeforeBreakdown_ / kVolumeDivider);
}

void CarBreakScreen::PingAd() {
    breakads::PingPopAd();
}

// When the rewarded ad is requested, the repair comes later through the bound payout. Without an
// ad front the repair is free.
void CarBreakScreen::OnClick_RepairCar() {
    if (RepairForAd && breakads::ShowRewardedRepair()) return;
    VerifyRepair();
}

void CarBreakScreen::VerifyRepair() {
    if (breakads::IsInAd()) {
        // The reward arrives before the ad closes, and the close puts back the paused game and
        // the quiet sound it found (and no car is restored under an ad): the repair waits.
        if (!repairAfterAd_.IsRunning()) repairAfterAd_ = StartCoroutine(RepairAfterAd());
        return;
    }
    Repair();
}

engine::Routine CarBreakScreen::RepairAfterAd() {
    co_await engine::WaitWhile{[] { return breakads::IsInAd(); }};
    Repair();
}

// The coroutines are stopped before time and sound are restored; left running, they could freeze
// the game or lower the volume again after the repair.
void CarBreakScreen::Repair() {
    if (!PlatformDetector::IsMobile()) CursorLocker::LockCursor();
    if (sequence_.IsRunning()) StopCoroutine(sequence_);
    if (holdAfterAd_.IsRunning()) StopCoroutine(holdAfterAd_);
    isBroken = false;
    Hide(_carBreakContainer.Get(), true);
    ForceTimeScale(1.0f);
    SetState(State::Idle);
    ResumeSound();

    Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (car) car->RestoreVehicle(true);
    const auto* damage = car ? car->GetComponent<Vexa::VehicleDamageController>() : nullptr;
    // A restore that takes time is finished in RebindAfterRestore; otherwise the cars are rebound
    // and the broken state rechecked right here.
    if (damage && damage->IsRestoring()) {
        // Bound again now, the HUD would see the wheels and engine still dead and open the
        // screen over a car that is being repaired.
        if (rebind_.IsRunning()) StopCoroutine(rebind_);
        rebind_ = StartCoroutine(RebindAfterRestore());
        return;
    }
    if (controller) controller->UpdateSelectedCars(true);
    RecheckCarBreakState();
}

engine::Routine CarBreakScreen::RebindAfterRestore() {
    // The car is looked up again on every check, so a car that is swapped or removed during the
    // restore ends the wait instead of leaving a stale pointer.
    co_await engine::WaitUntil{[] {
        const Vexa::GameController* c = Vexa::GameController::Instance.Get();
        const Vexa::CarController* car = c ? c->PlayerCar1() : nullptr;
        const auto* d = car ? car->GetComponent<Vexa::VehicleDamageController>() : nullptr;
        return !d || !d->IsRestoring();
    }};
    if (Vexa::GameController* controller = Vexa::GameController::Instance.Get())
        controller->UpdateSelectedCars(true);
    RecheckCarBreakState();
}

// Closes the screen as Repair does but restores nothing on the old car; the controller moves on to
// the next one.
void CarBreakScreen::OnClick_NextCar() {
    if (sequence_.IsRunning()) StopCoroutine(sequence_);
    if (holdAfterAd_.IsRunning()) StopCoroutine(holdAfterAd_);
    isBroken = false;
    Hide(_carBreakContainer.Get(), true);
    ForceTimeScale(1.0f);
    SetState(State::Idle);
    CursorLocker::LockCursor();
    ResumeSound();
    if (Vexa::GameController* controller = Vexa::GameController::Instance.Get())
        controller->SetNextCar();
}

// The volume goes back before the reload. This clears volumeDivided_, so the later call from
// OnDestroy does nothing.
void CarBreakScreen::OnClick_RestartLevel() {
    RestoreSoundBeforeBreakdown();
    engine::SceneManager::ReloadActiveScene();
}

void CarBreakScreen::OnClick_MainMenu() {
    RestoreSoundBeforeBreakdown();
    engine::SceneManager::LoadScene(0);
}

// Sets the volume from the sound setting, not from the value saved at the breakdown. Only the
// presence of the key counts; its stored value is not read. Clearing the flag keeps OnDestroy from
// bringing the saved volume back later.
void CarBreakScreen::ResumeSound() {
    volumeDivided_ = false;
    GlobalVolumeManager::SetNewVolume(engine::Prefs::HasKey("EnableSounds") ? kSoundOnVolume
                                                                            : 0.0f);
}

// Used when the level is being left: it returns exactly the volume saved at the breakdown, and
// does nothing if the sound was never lowered or has already been resumed.
void CarBreakScreen::RestoreSoundBeforeBreakdown() {
    if (!volumeDivided_) return;
    volumeDivided_ = false;
    GlobalVolumeManager::SetNewVolume(volumeBeforeBreakdown_);
}

ENGINE_REGISTER(CarBreakScreen)
