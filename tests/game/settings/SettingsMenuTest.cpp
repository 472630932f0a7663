// The pause menu: refused in a scene's first half second and while already open, the freeze
// two frames after opening, the time scale it found put back (slow motion too), Continue in
// between leaving the game running, and the buttons each kind of scene shows.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/views/UIView.h"
#include "game/garage/TuningManager.h"
#include "game/modes/RaceController.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/settings/SettingsMenu.h"
#include "game/world/ControllerSwitcher.h"

namespace {

using Tamber::Menus::SettingsMenu;

// Each test builds a small pause menu in a chosen scene, runs frames until the menu accepts a
// request, then opens and closes it with Pause and OnClick_Continue. The outcome is read from the
// global time scale, the pause mute reason and the active state of the buttons. Time scale and
// mute reasons are static, so the fixture resets them on both sides; the build list is set so that
// an index can be turned into a scene name.
class PauseMenu : public ::testing::Test {
protected:
    PauseMenu() {
        engine::Time::Reset();
        GlobalVolumeManager::Reset();
        engine::SceneManager::SetBuildList({"menu", "testdrive", "race"});
    }
    ~PauseMenu() override {
        engine::Time::Reset();
        GlobalVolumeManager::Reset();
    }

    // The scene is reset before anything is created, so the menu's objects belong to the scene
    // whose build index is under test. The container starts hidden, which makes IsOpen false until
    // the first accepted Pause.
    SettingsMenu* Make(int buildIndex) {
        rt.ResetActiveScene(engine::SceneManager::NameOfBuildIndex(buildIndex), buildIndex);
        engine::GameObject* root = engine::GameObject::Create("PauseMenu");
        auto* view = engine::GameObject::Create("Settings", root->transform());
        auto* container = view->AddComponent<engine::UIView>();
        container->startShown = false;
        auto* menu = root->AddComponent<SettingsMenu>();
        menu->_settingsContriner = container;
        // Pairs each button field with its object's name, so one loop creates all five under the
        // view.
        for (auto [field, name] : {std::pair{&menu->_backToMainMenu, "Main menu"},
                                   {&menu->_restartLevel, "Restart"},
                                   {&menu->_rpairCar, "Repair"},
                                   {&menu->_selectCar, "Select car"},
                                   {&menu->_tuning, "Tuning"}})
            *field = engine::GameObject::Create(name, view->transform());
        return menu;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s is 18 frames even if the float
    // product falls just below 18.
    void RunReal(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Runtime rt;
};

TEST_F(PauseMenu, OpensOnlyAfterHalfASecondAndFreezesTwoFramesLater) {
    SettingsMenu* menu = Make(1);
    RunReal(0.3f);
    menu->Pause();
    EXPECT_FALSE(menu->IsOpen()) << "too early after the scene started";
    // The two runs add up to 0.6 s, past the half second, so from here only the tuning screen can
    // refuse the request.
    RunReal(0.3f);
    TuningManager::IsTuning = true;
    menu->Pause();
    EXPECT_FALSE(menu->IsOpen()) << "not over the tuning screen";
    // IsTuning is static and the fixture does not reset it, so it has to be cleared here, for the
    // request below and for later tests.
    TuningManager::IsTuning = false;
    menu->Pause();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_TRUE(GlobalVolumeManager::PauseMuted);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu's first frames are drawn running";
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Were this request accepted, it would save the current scale of 0 as the one to go back to,
    // and Continue would leave the game frozen.
    menu->Pause();  // a second request while open
    menu->OnClick_Continue();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a second pause must not save the frozen scale";
    EXPECT_FALSE(GlobalVolumeManager::PauseMuted);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(PauseMenu, TheFreeCameraSwitchRestsWhileTheMenuIsOpen) {
    SettingsMenu* menu = Make(1);
    auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<ControllerSwitcher>();
    // These frames get the scene past its first half second; a refused pause would leave the
    // switcher enabled.
    RunReal(0.6f);
    menu->Pause();
    EXPECT_FALSE(switcher->enabled()) << "U does nothing under the menu";
    menu->OnClick_Continue();
    EXPECT_TRUE(switcher->enabled());
}

TEST_F(PauseMenu, SlowMotionComesBackAndAContinueBeforeTheFreezeKeepsTheGameRunning) {
    SettingsMenu* menu = Make(1);
    RunReal(0.6f);
    engine::Time::SetTimeScale(0.3f);
    menu->Pause();
    // One frame more than the freeze needs, so the scale of 0.3 has been replaced by 0 before
    // Continue has to bring it back.
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    menu->OnClick_Continue();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);

    engine::Time::SetTimeScale(1.0f);
    menu->Pause();
    // Continue comes after one of the two frames, while the freeze is still pending; the three
    // frames that follow would show it if it still fired.
    Frames(1);
    menu->OnClick_Continue();
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the pending freeze was called off";
    menu->Pause();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the next pause freezes as usual";
}

// The first two fields set up the scene, the last three say which buttons must be showing once the
// menu is open.
struct ButtonsCase {
    int buildIndex;
    bool race;
    bool mainMenu, tuning, restart;
};

class PauseButtons : public PauseMenu, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(PauseButtons, FollowTheKindOfScene) {
    const ButtonsCase& c = GetParam();
    SettingsMenu* menu = Make(c.buildIndex);
    // The controller is created before the frames run, because the code below reaches it through
    // RaceController::Instance.
    if (c.race) engine::GameObject::Create("Race")->AddComponent<RaceController>();
    RunReal(0.6f);
    // A race that is not running refuses the pause; this one is between its start and finish.
    if (c.race) RaceController::Instance->isInRace = true;
    menu->Pause();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->_backToMainMenu->activeSelf(), c.mainMenu);
    EXPECT_EQ(menu->_tuning->activeSelf(), c.tuning);
    EXPECT_EQ(menu->_restartLevel->activeSelf(), c.restart);
    // Repair and Select car stay hidden in all three scenes, so they have no column in the case
    // table.
    EXPECT_FALSE(menu->_rpairCar->activeSelf());
    EXPECT_FALSE(menu->_selectCar->activeSelf());
}

// Scene 0 shows none of the buttons. Scene 1 offers the main menu and tuning; scene 2, with a
// race, offers the main menu and a restart in place of tuning.
INSTANTIATE_TEST_SUITE_P(Scenes, PauseButtons,
                         ::testing::Values(ButtonsCase{0, false, false, false, false},
                                           ButtonsCase{1, false, true, true, false},
                                           ButtonsCase{2, true, true, false, true}));

}  // namespace
