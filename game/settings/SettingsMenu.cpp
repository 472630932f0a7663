/*
 * Runs the pause menu, from the pause key or a button to the frozen game and back. Pause switches
 * off the controller switcher and the time manager, shows the menu, saves the time scale and
 * freezes the game two frames later; OnClick_Continue undoes these steps. open_ keeps the two in
 * turn, so the saved scale is taken only while the game is running. Restarting and going to the
 * main menu leave by loading a scene instead of continuing.
 */
#include "game/settings/SettingsMenu.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/views/UIView.h"
#include "game/controls/EscCloseContainer.h"
#include "game/damage/CarBreakScreen.h"
#include "game/flow/AdsManager.h"
#include "game/garage/CarSelectScreen.h"
#include "game/garage/TuningManager.h"
#include "game/modes/ChaosManager.h"
#include "game/modes/DriftManager.h"
#include "game/modes/RaceController.h"
#include "game/modes/StartCountDown.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"
#include "game/settings/SettingsReport.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/world/ControllerSwitcher.h"
#include "game/world/TimeManager.h"

namespace Tamber::Menus {

namespace {
// Buttons that are not assigned are skipped, so a menu may lack some of them.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void SettingsMenu::Reflect(engine::TypeBuilder<SettingsMenu>& t) {
    t.Field("_settingsContriner", &SettingsMenu::_settingsContriner)
        .Field("_backToMainMenu", &SettingsMenu::_backToMainMenu)
        .Field("_restartLevel", &SettingsMenu::_restartLevel)
        .Field("_rpairCar", &SettingsMenu::_rpairCar)
        .Field("_selectCar", &SettingsMenu::_selectCar)
        .Field("_tuning", &SettingsMenu::_tuning)
        .Field("_repairCarAdLabel", &SettingsMenu::_repairCarAdLabel)
        .Method("Pause", &SettingsMenu::Pause)
        .Method("OnClick_Continue", &SettingsMenu::OnClick_Continue)
        .Method("OnClick_RepairCar", &SettingsMenu::OnClick_RepairCar)
        .Method("OnClick_RestartLevel", &SettingsMenu::OnClick_RestartLevel)
        .Method("OnClick_NextCar", &SettingsMenu::OnClick_NextCar)
        .Method("OnClick_ToMainMenu", &SettingsMenu::OnClick_ToMainMenu);
}

void SettingsMenu::Awake() {
    Instance.Claim(this);
    // Taken before any pause of this menu, so OnClick_RestartLevel has the level's own scale to go
    // back to.
    levelStartTimeScale = engine::Time::timeScale();
    // The small offset keeps timeStart above zero even if the clock reads 0, since PauseRefused
    // takes exactly zero as a reason to refuse.
    timeStart = engine::Time::unscaledTime() + 0.02f;
    SettingsReport::Register();
}

void SettingsMenu::OnDestroy() {
    Instance.Release(this);
}

// Scene 0 counts as the menu scene unless it is the only one in the build. With five scenes index
// 0 is not a level; with one scene it is.
bool SettingsMenu::IsLevelScene() {
    const int scenes = engine::SceneManager::sceneCountInBuildSettings();
    return engine::SceneManager::GetActiveScene().buildIndex() != 0 || scenes == 1;
}

// Each manager is asked only if the scene has one, so a scene without a race is not refused for
// lack of one. The grace period is measured in unscaled time, so slow motion does not stretch it.
bool SettingsMenu::PauseRefused() const {
    if (isRestartingLevel || timeStart == 0.0f) return true;
    if (engine::Time::unscaledTime() - timeStart < kOpenGraceS) return true;
    if (StartCountDown::IsInCountDown || TuningManager::IsTuning) return true;
    if (CarBreakScreen::Instance && CarBreakScreen::Instance->IsCarBroken()) return true;
    if (CarSelectScreen::Instance && CarSelectScreen::Instance->IsInUse()) return true;
    if (RaceController::Instance && !RaceController::Instance->IsInRace()) return true;
    return false;
}

void SettingsMenu::Pause() {
    // Open already: a second request would save the frozen time scale as the one to restore.
    if (open_ || PauseRefused()) return;
    open_ = true;
    ++opened_;

    if (ControllerSwitcher* switcher = ControllerSwitcher::Instance.Get()) {
        // The switch to the car comes before the switcher is disabled, so the pause starts from
        // the car's controls.
        switcher->SwitchToCar();
        switcher->SetEnabled(false);
    }
    if (TimeManager* tm = TimeManager::Instance.Get()) tm->SetEnabled(false);
    CursorLocker::UnlockCursor();

    const bool level = IsLevelScene();
    const bool race = static_cast<bool>(RaceController::Instance);
    // With a single scene in the build there is no separate menu to go back to, so the button
    // stays hidden.
    Show(_backToMainMenu, level && engine::SceneManager::sceneCountInBuildSettings() > 1);
    Show(_tuning, level && !race);
    Show(_restartLevel, race);
    Show(_selectCar, false);
    Show(_rpairCar, false);

    if (engine::UIView* view = _settingsContriner.Get()) view->Show();
    Show(_repairCarAdLabel, CarBreakScreen::Instance && CarBreakScreen::Instance->RepairForAd);

    GlobalVolumeManager::MuteSoundPause();
    // Must be read before Freeze sets the scale to 0. A game paused at 0.5 goes on at 0.5.
    PauseTimeScale = engine::Time::timeScale();
    if (!PauseC.IsRunning()) PauseC = StartCoroutine(Freeze());
}

// Game time runs on for two frames after the menu is shown, then stops. The ad request comes only
// in a level, and only once kAdAfterS seconds of unscaled time have passed since timeStart.
engine::Routine SettingsMenu::Freeze() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Time::SetTimeScale(0.0f);
    if (IsLevelScene() && engine::Time::unscaledTime() - timeStart > kAdAfterS)
        if (AdsManager* ads = AdsManager::Instance()) ads->PingPopAd(0);
}

void SettingsMenu::OnClick_Continue() {
    // A menu closed within those two frames still has its freeze pending; left running, it would
    // stop the game with no menu open.
    if (PauseC.IsRunning()) StopCoroutine(PauseC);
    PauseC = {};
    if (TimeManager* tm = TimeManager::Instance.Get()) tm->SetEnabled(true);
    if (ControllerSwitcher* switcher = ControllerSwitcher::Instance.Get()) switcher->SetEnabled(true);
    if (engine::UIView* view = _settingsContriner.Get()) view->Hide();
    // The cursor stays free in the menu scene and on phones.
    if (IsLevelScene() && !PlatformDetector::IsMobile()) CursorLocker::LockCursor();
    engine::Time::SetTimeScale(PauseTimeScale);
    GlobalVolumeManager::UnMuteSoundPause();
    open_ = false;
}

// Takes one of three ways: a rewarded ad, the break screen's own repair, or, in a scene without
// that screen, restoring the player's car directly. The last two continue the game first, so time
// is running again when the repair starts.
void SettingsMenu::OnClick_RepairCar() {
    if (CarBreakScreen* screen = CarBreakScreen::Instance.Get()) {
        if (screen->RepairForAd) {
            // The menu stays open; the ad's reward repairs through the screen.
            if (AdsManager* ads = AdsManager::Instance())
                ads->ShowRewardedAd(AdsManager::RewardType::RewardedRepair);
            return;
        }
        OnClick_Continue();
        screen->VerifyRepair();
        return;
    }
    OnClick_Continue();
    if (Vexa::GameController* gc = Vexa::GameController::Instance.Get())
        if (Vexa::CarController* car = gc->PlayerCar1()) car->RestoreVehicle();
}

void SettingsMenu::StopManagers() {
    if (DriftManager* drift = DriftManager::Instance.Get()) drift->StopDrift();
    if (ChaosManager* chaos = ChaosManager::Instance.Get()) chaos->StopMechanic();
}

void SettingsMenu::OnClick_RestartLevel() {
    StopManagers();
    GlobalVolumeManager::UnMuteSoundPause();
    // Uses the scale from Awake, not PauseTimeScale, so slow motion at the moment of pausing is
    // not carried into the restart.
    engine::Time::SetTimeScale(levelStartTimeScale);
    engine::Log::Info("Set time scale to:{}", levelStartTimeScale);
    // Makes PauseRefused turn down every pause from here until the scene is replaced.
    isRestartingLevel = true;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void SettingsMenu::OnClick_NextCar() {
    // Pause is refused during car selection, so there is normally nothing to continue, and doing
    // so would put back an old PauseTimeScale.
    const bool selecting = CarSelectScreen::Instance && CarSelectScreen::Instance->IsInUse();
    if (!selecting) OnClick_Continue();
    if (Vexa::GameController* gc = Vexa::GameController::Instance.Get()) gc->SetNextCar();
}

void SettingsMenu::OnClick_ToMainMenu() {
    StopManagers();
    GlobalVolumeManager::UnMuteSoundPause();
    engine::SceneManager::LoadScene(0);
}

void SettingsMenu::LateUpdate() {
    // Late, so that an Escape which closed another view this frame is known and not taken as
    // a pause as well.
    if (!engine::Input::GetButtonDown(kPauseInput)) return;
    if (KeyPress::EscCloseContainer::ClosedThisFrame()) return;
    // One key serves both ways; only the opening can be refused, so an open menu can be closed at
    // any time.
    if (open_)
        OnClick_Continue();
    else
        Pause();
}

}  // namespace Tamber::Menus

ENGINE_REGISTER(Tamber::Menus::SettingsMenu)
