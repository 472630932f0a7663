// The broken-car screen in the shipped yard and race level: a dead wheel opens it through the
// car HUD, the countdown runs in real time at normal speed from slow motion and then pauses
// the game behind the buttons; breakdowns it must ignore; the buttons of each level type; the
// repair that waits for the smooth restore, ads closing over the screen and a repair rewarded
// before its ad closes; the sound given back on the way out.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/damage/CarActionButtons.h"
#include "game/damage/CarBreakScreen.h"
#include "game/damage/VehicleDamageController.h"
#include "game/flow/AdsManager.h"
#include "game/modes/RaceController.h"
#include "game/world/TimeManager.h"
#include "tests/game/damage/LevelRig.h"

namespace {

using State = CarBreakScreen::State;

class BreakScreen : public leveltest::LevelRig {
protected:
    void Open(const std::string& scene) {
        Load(scene);
        screen = CarBreakScreen::Instance.Get();
        ASSERT_NE(screen, nullptr);
        engine::AudioListener::SetVolume(0.9f);
    }
    int Countdowns() const {
        int n = 0;
        for (const auto& c : screen->Changes()) n += c.state == State::Countdown;
        return n;
    }
    // Breaks the car and runs the sequence to its end (the game paused behind the buttons).
    void BreakAndWait() {
        Kill("Wheel FL");
        Run(3.2f);
        ASSERT_EQ(screen->CurrentState(), State::Waiting);
    }
    // Shown and not on its way out.
    static bool Visible(const engine::UIView* view) { return view->IsShown() && !view->IsHiding(); }
    bool Active(const engine::Ref<engine::GameObject>& go) const {
        return go && go->activeInHierarchy();
    }

    CarBreakScreen* screen = nullptr;
};

TEST_F(BreakScreen, CountsDownInRealTimeFromSlowMotionThenPausesBehindTheButtons) {
    Open("yard");
    TimeManager::Instance->ForceTimeScaleTo(0.3f);
    Kill("Wheel FL");
    EXPECT_TRUE(screen->IsCarBroken());
    const float start = engine::Time::unscaledTime();
    float shownAt = -1, threeAt = -1, twoAt = -1, oneAt = -1, pausedAt = -1, normalAt = -1;
    engine::Text* countdown = screen->_countDownT.Get();
    ASSERT_NE(countdown, nullptr);
    while (engine::Time::unscaledTime() - start < 3.5f) {
        Step();
        const float t = engine::Time::unscaledTime() - start;
        if (shownAt < 0 && screen->_carBreakContainer->IsShown()) shownAt = t;
        if (normalAt < 0 && engine::Time::timeScale() == 1.0f) normalAt = t;
        if (countdown->gameObject()->activeInHierarchy()) {
            if (threeAt < 0 && countdown->text == "3") threeAt = t;
            if (twoAt < 0 && countdown->text == "2") twoAt = t;
            if (oneAt < 0 && countdown->text == "1") oneAt = t;
        }
        if (pausedAt < 0 && engine::Time::timeScale() == 0.0f) pausedAt = t;
        // Slow motion holds until the countdown shows.
        if (threeAt < 0) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f) << t;
        }
    }
    const float frame = 1.0f / 60.0f + 1e-3f;
    EXPECT_NEAR(shownAt, 0.5f, frame);
    EXPECT_NEAR(threeAt, 0.6f, frame);
    EXPECT_NEAR(normalAt, 0.6f, frame);
    EXPECT_NEAR(twoAt, 1.4f, frame);
    EXPECT_NEAR(oneAt, 2.2f, frame);
    EXPECT_GE(pausedAt, 3.0f);
    EXPECT_LT(pausedAt, 3.0f + 2 * frame);
    EXPECT_EQ(screen->CurrentState(), State::Waiting);
    EXPECT_FALSE(countdown->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->_buttonsContainer->IsShown());
    EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 1e-4f);
    // Not a race: another car, no restart; the repair costs an ad.
    EXPECT_TRUE(Active(screen->_changeCarBtn));
    EXPECT_FALSE(Active(screen->_restartLevelBtn));
    EXPECT_TRUE(Active(screen->_repairCarBtn));
    EXPECT_TRUE(Active(screen->_adLabel));
    // The game stays paused while the player looks at the buttons.
    const float gameTime = engine::Time::time();
    Run(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(Countdowns(), 1);
}

TEST_F(BreakScreen, IgnoresBreakdownsInOneImpactWhileBrokenAndWhenSwitchedOff) {
    Open("yard");
    // Both front wheels in one impact: one sequence.
    Kill("Wheel FL");
    Kill("Wheel FR");
    Run(1.0f);
    // More dying parts during the countdown and after it change nothing.
    Kill("Wheel RL");
    screen->CarBrokeDown();
    Run(2.5f);
    EXPECT_EQ(screen->CurrentState(), State::Waiting);
    screen->CarBrokeDown();
    Run(0.5f);
    EXPECT_EQ(Countdowns(), 1);
    EXPECT_EQ(screen->Changes().size(), 2u);
}

TEST_F(BreakScreen, SwitchedOffItNeverOpens) {
    Open("yard");
    screen->_enableFullBreakScreen = false;
    Kill("Wheel FL");
    Run(4.0f);
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
}

// With the smooth restore the wheels come back to health only at its end; bound again
// before that, the HUD would see them dead and open the screen over the repaired car.
TEST_F(BreakScreen, RepairBindsTheCarAgainWhenTheSmoothRestoreEndsAndResumes) {
    Open("yard");
    engine::Prefs::SetString("EnableSounds", "");
    auto* damage = car->GetComponent<Vexa::VehicleDamageController>();
    damage->SmoothMeshRestore = true;

    BreakAndWait();
    screen->RepairForAd = false;
    screen->OnClick_RepairCar();
    EXPECT_TRUE(damage->IsRestoring());
    EXPECT_FALSE(screen->IsCarBroken());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.4f, 1e-4f);
    Run(4.0f);
    EXPECT_FALSE(damage->IsRestoring());
    EXPECT_NE(engine::AudioListener::Current(), nullptr);  // the bound player's camera hears
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_EQ(Countdowns(), 1);
    EXPECT_FALSE(screen->IsCarBroken());
    EXPECT_FLOAT_EQ(WheelNamed("Wheel FL")->HealthPercent(), 1.0f);
    EXPECT_FALSE(screen->_carBreakContainer->IsShown());
    // A second breakdown opens it again.
    Kill("Wheel FR");
    Run(3.2f);
    EXPECT_EQ(screen->CurrentState(), State::Waiting);
    EXPECT_EQ(Countdowns(), 2);
}

TEST_F(BreakScreen, WithoutEnableSoundsARepairIsSilentAndWithoutAnAdFrontItIsFree) {
    Open("yard");
    // The player switched the sound off in the settings once: the key is gone for good (the
    // settings load it a moment after the level starts).
    engine::Prefs::SetString("EnableSoundsEverSave", "");
    engine::Prefs::DeleteKey("EnableSounds");
    if (AdsManager* ads = AdsManager::Instance())
        engine::Object::DestroyImmediate(ads->gameObject());
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    BreakAndWait();
    ASSERT_TRUE(screen->RepairForAd);
    screen->OnClick_RepairCar();
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// An interstitial that opens as the countdown ends saves the running game; its close must not
// start the game again behind the buttons.
TEST_F(BreakScreen, AnAdClosingOverTheWaitingScreenKeepsItPausedAndQuiet) {
    Open("yard");
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    Kill("Wheel FL");
    const float start = engine::Time::unscaledTime();
    while (engine::Time::unscaledTime() - start < 3.0f) Step();
    ASSERT_EQ(screen->CurrentState(), State::Countdown);
    ads->AdStarted();  // the network shows the interstitial the sequence pinged
    Step();
    ASSERT_EQ(screen->CurrentState(), State::Waiting);
    Run(1.0f);
    ads->AdClosed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // what the ad put back
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 1e-4f);
    EXPECT_EQ(screen->CurrentState(), State::Waiting);
}

// The rewarded repair pays while its ad still covers the game; the close then puts back the
// paused game and the quiet sound it found. The repair waits for the close.
TEST_F(BreakScreen, ARepairRewardedBeforeItsAdClosesResumesAfterTheClose) {
    Open("yard");
    engine::Prefs::SetString("EnableSounds", "");
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    BreakAndWait();
    ads->AdStarted();
    screen->VerifyRepair();  // the reward
    Step();
    EXPECT_EQ(screen->CurrentState(), State::Waiting);
    ads->AdClosed();
    Step();
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.4f, 1e-4f);
    EXPECT_FALSE(Visible(screen->_carBreakContainer.Get()));
    Run(3.0f);
    EXPECT_FLOAT_EQ(WheelNamed("Wheel FL")->HealthPercent(), 1.0f);
    EXPECT_GT(engine::Time::time(), 3.5f);
    EXPECT_EQ(Countdowns(), 1);
}

// A reward that came after its ad had closed (the front pays none such today) repairs at once.
TEST_F(BreakScreen, ARepairAfterTheAdClosedResumesAtOnce) {
    Open("yard");
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    BreakAndWait();
    ads->AdStarted();
    Step();
    ads->AdClosed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);  // the paused screen it found
    screen->VerifyRepair();
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The listener volume lives for the whole process: a level left from the screen gives back
// the volume the breakdown divided, so a second breakdown divides it once, not twice.
TEST_F(BreakScreen, RestartAndMainMenuGiveBackTheVolumeBeforeTheBreakdown) {
    Open("yard");
    BreakAndWait();
    EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 1e-4f);
    screen->OnClick_RestartLevel();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
    Step();
    Step();
    screen = CarBreakScreen::Instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    FindCar();
    BreakAndWait();
    EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 1e-4f);
    screen->OnClick_MainMenu();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
}

TEST_F(BreakScreen, InARaceItOffersARestartAndTheCarButtonsHide) {
    Open("race");
    for (auto* b : engine::FindObjectsOfType<RestoreCarBtn>(true))
        EXPECT_FALSE(b->gameObject()->activeSelf());
    for (auto* b : engine::FindObjectsOfType<SetNextCarBtn>(true))
        EXPECT_FALSE(b->gameObject()->activeSelf());
    BreakAndWait();
    EXPECT_FALSE(Active(screen->_changeCarBtn));
    EXPECT_TRUE(Active(screen->_restartLevelBtn));
    EXPECT_TRUE(Active(screen->_repairCarBtn));
}

TEST_F(BreakScreen, AfterTheRaceHasEndedABreakdownOpensNothing) {
    Open("race");
    RaceController* race = RaceController::Instance.Get();
    ASSERT_NE(race, nullptr);
    race->isInRace = false;
    race->playerFinished = true;
    ASSERT_TRUE(race->HasRaceEnded());
    Kill("Wheel FL");
    Run(4.0f);
    EXPECT_EQ(screen->CurrentState(), State::Idle);
    EXPECT_EQ(Countdowns(), 0);
}

}  // namespace
