// Level selection: time locks counted from the first start, ad-locked levels opened by a paid
// rewarded ad, the type panel, one load per click, and the level type stored for the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Text.h"
#include "game/flow/AdsManager.h"
#include "game/flow/LevelForAd.h"
#include "game/flow/LevelMenu.h"
#include "game/flow/LevelTypeSelectorMenu.h"
#include "game/flow/SessionManager.h"
#include "game/modes/TimerCustom.h"
#include "tests/game/flow/AdsTestSupport.h"

namespace {

LevelOptions Option(int type) {
    LevelOptions o;
    o.setLevelType = type;
    return o;
}

using engine::LogLevel;
using engine::Prefs;

// Both the stored first login and the starting value of the test clock; tests move the clock by
// adding seconds to it.
constexpr std::time_t kFirstStart = 1'780'000'000;

// A content folder of three empty scenes: menu (0), alpha (1), beta (2).
class LevelWorld : public ::testing::Test {
protected:
    // Builds the whole setting before a test body runs: scene files, content root, build list,
    // clock, first login and menu. The old content root is read in the initializer list, before it
    // is replaced. The seed and the object's address in the folder name keep parallel runs apart.
    LevelWorld()
        : root_(std::filesystem::temp_directory_path() /
                ("carsandbox-levels-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)))),
          oldRoot_(engine::Assets::ContentRoot()) {
        std::filesystem::create_directories(root_ / "scenes");
        for (const char* name : {"menu", "alpha", "beta"})
            std::ofstream(root_ / "scenes" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "objects": []})";
        engine::Assets::SetContentRoot(root_);
        engine::SceneManager::SetBuildList({"menu", "alpha", "beta"});
        now = kFirstStart;
        // The clock reads the fixture's now at each call, so a test changes the time by assigning
        // to now. It holds this, and so must be cleared before the fixture goes.
        SessionManager::Clock = [this] { return now; };
        Prefs::SetString(SessionManager::kFirstLoginKey, SessionManager::FormatDateTime(now));
        menu = engine::GameObject::Create("Levels")->AddComponent<LevelMenu>();
    }
    // Clock, content root and build list are static state that outlasts the fixture, so each is
    // put back for the next test. The folder goes last, once the content root no longer points at
    // it.
    ~LevelWorld() override {
        SessionManager::Clock = nullptr;
        engine::Assets::SetContentRoot(oldRoot_);
        engine::SceneManager::LoadBuildList();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Makes a level button ready for a click. A level name from the build list becomes its index
    // there, so "alpha" gives 1 and "beta" gives 2.
    LevelForAd* Button(const std::string& level, int type = 0) {
        auto* b = engine::GameObject::Create("Level " + level)->AddComponent<LevelForAd>();
        b->levelName = level;
        b->Awake();  // the name decides the number (AddComponent ran Awake before it was set)
        b->levelType = type;
        return b;
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    flowtest::AdsWorld world;
    std::filesystem::path root_;
    std::filesystem::path oldRoot_;
    std::time_t now;
    LevelMenu* menu = nullptr;
};

// The lock is 2 hours, 7200 s from the first login. At 7000 s there are 200 s left, shown as 3
// minutes 20; at 7200 s the level is open.
TEST_F(LevelWorld, ATimeLockedLevelCountsDownAndIgnoresClicksUntilItOpens) {
    auto* timerObject = engine::GameObject::Create("Timer");
    auto* timer = timerObject->AddComponent<TimerCustom>();
    timer->countDownT = timerObject->AddComponent<engine::Text>();
    LevelForAd* button = Button("alpha", 4);
    button->unlockInHRS = 2;
    button->_timer = timer;
    now = kFirstStart + 7000;
    world.Run(0.1f);
    EXPECT_TRUE(timerObject->activeSelf());
    EXPECT_EQ(timer->countDownT->text, "00:03:20") << "200 seconds left";
    EXPECT_FALSE(button->IsTimeAccesable());
    // A click on a locked level must leave no trace: no load under way and no level type stored
    // for a level that did not start.
    button->OnClick_LoadLevel();
    EXPECT_FALSE(menu->IsLoading());
    EXPECT_FALSE(Prefs::HasKey(LevelMenu::kLevelTypeKey));

    // Exactly at the limit, so this pins the comparison: the last second of the lock is not
    // counted twice.
    now = kFirstStart + 7200;
    EXPECT_TRUE(button->IsTimeAccesable());
    button->OnClick_LoadLevel();
    EXPECT_TRUE(menu->IsLoading());
    EXPECT_EQ(Prefs::GetInt(LevelMenu::kLevelTypeKey), 4);
    world.Run(0.1f);
    EXPECT_EQ(ActiveScene(), "alpha");
}

// Follows one ad level through both visits. The first click asks for an ad, the payout stores the
// key "Level2" and starts the load, and on the second visit that key is enough to start without an
// ad.
TEST_F(LevelWorld, AnAdLevelOpensForGoodOnceItsAdHasPaid) {
    engine::ads::Ads::Use(std::make_unique<engine::ads::ScriptedAdNetwork>(
        engine::ads::ScriptedAdNetwork::Mode::Fill));
    auto* adsObject = engine::GameObject::Create("Ads");
    adsObject->AddComponent<AdsManager>();
    auto* marker = engine::GameObject::Create("Ad marker");
    LevelForAd* button = Button("beta", 3);
    button->IsAdLevel = true;
    button->_adLabel = marker;
    Prefs::SetInt(LevelMenu::kLevelTypeKey, 7);  // left by an earlier start
    world.Run(0.1f);
    EXPECT_TRUE(marker->activeSelf());
    flowtest::LogLines log;
    button->OnClick_LoadLevel();
    EXPECT_FALSE(menu->IsLoading()) << "the first click asks for the ad";
    EXPECT_TRUE(AdsManager::Instance()->RewardPending());
    // The two waits bracket the payout: 0.3 s after the click nothing is stored, and by 0.8 s the
    // key is there. A key written on the click itself would fail the first check.
    world.Run(0.3f);
    EXPECT_FALSE(Prefs::HasKey("Level2")) << "not before the ad has paid";
    world.Run(0.5f);
    EXPECT_TRUE(Prefs::HasKey("Level2"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "RewardLoadLevel:2"));
    EXPECT_EQ(Prefs::GetInt(LevelMenu::kLevelTypeKey), 3) << "the button's type, not the stale 7";
    world.Run(0.2f);
    EXPECT_EQ(ActiveScene(), "beta");
    EXPECT_EQ(AdsManager::Instance()->stats().rewardsPaid, 1);

    // Back in the menu the level starts at once.
    world.rt.ResetActiveScene("menu", 0);
    // The fixture's first menu was made in a scene that has since been replaced, so the pointer is
    // set to a new one before it is used again.
    menu = engine::GameObject::Create("Levels")->AddComponent<LevelMenu>();
    LevelForAd* again = Button("beta", 5);
    again->IsAdLevel = true;
    again->_adLabel = engine::GameObject::Create("Ad marker");
    world.Run(0.1f);
    // The marker is hidden once the key exists, although the button is still flagged as an ad
    // level.
    EXPECT_FALSE(again->_adLabel->activeSelf());
    again->OnClick_LoadLevel();
    EXPECT_TRUE(menu->IsLoading());
    EXPECT_EQ(Prefs::GetInt(LevelMenu::kLevelTypeKey), 5);
    // Still one ad shown in total, so the second start did not go through the ad path.
    EXPECT_EQ(AdsManager::Instance()->stats().rewardedShown, 1);
}

// A click on a level with options loads nothing; it hands the options to the panel's buttons in
// order, and a click on one of those starts the level. Three buttons meet first two options, then
// four.
TEST_F(LevelWorld, ALevelWithTypesOpensThePanelAndEachTypeStartsItsOwnType) {
    auto* panel = engine::GameObject::Create("Types");
    auto* buttons = engine::GameObject::Create("Buttons", panel->transform());
    std::vector<engine::GameObject*> typeObjects;
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("Type " + std::to_string(i), buttons->transform());
        go->AddComponent<LevelForAd>();
        typeObjects.push_back(go);
    }
    auto* selector = panel->AddComponent<LevelTypeSelectorMenu>();
    selector->buttonsParent = buttons->transform();
    selector->Awake();  // fields set after AddComponent: collect the buttons again
    ASSERT_EQ(selector->levelsBtns.size(), 3u);

    LevelForAd* level = Button("alpha");
    level->levelOptions = {Option(1), Option(2)};
    world.Run(0.1f);
    level->OnClick_LoadLevel();
    EXPECT_FALSE(menu->IsLoading());
    EXPECT_TRUE(typeObjects[0]->activeSelf());
    EXPECT_TRUE(typeObjects[1]->activeSelf());
    EXPECT_FALSE(typeObjects[2]->activeSelf()) << "two options, two buttons";
    for (int i = 0; i < 2; ++i) {
        const LevelForAd* b = selector->levelsBtns[static_cast<size_t>(i)].Get();
        // Each panel button takes the level number from the clicked level, 1 for alpha, and its
        // type from the option at its own position, so button 0 gets type 1 and button 1 gets type
        // 2.
        EXPECT_EQ(b->levelNum, 1);
        EXPECT_EQ(b->levelType, i + 1);
    }
    // More options than buttons: the extra ones are left out, nothing reads past the end.
    level->levelOptions = {Option(1), Option(2), Option(3), Option(4)};
    flowtest::LogLines log;
    level->OnClick_LoadLevel();
    EXPECT_TRUE(typeObjects[2]->activeSelf());
    // The fourth option has no button, and leaving it out is logged once.
    EXPECT_EQ(log.lines.size(), 1u);

    world.Run(0.1f);
    // The second button carries the second option, so type 2 must be stored, not the type of the
    // level button that opened the panel.
    selector->levelsBtns[1]->OnClick_LoadLevel();
    EXPECT_EQ(Prefs::GetInt(LevelMenu::kLevelTypeKey), 2);
    world.Run(0.1f);
    EXPECT_EQ(ActiveScene(), "alpha");
}

// The build has indexes 0 to 2, so -1 and 3 are the nearest values outside it on either side.
// After the accepted click on 2, further clicks are refused even when they name another valid
// scene.
TEST_F(LevelWorld, APlayClickLoadsOnceAndOnlyScenesOfTheBuild) {
    auto* label = engine::GameObject::Create("Loading");
    menu->_LoadingLabel = label;
    label->SetActive(false);
    int loads = 0;
    engine::SceneManager::sceneLoaded.Add([&](engine::Scene&) { ++loads; }, this);
    flowtest::LogLines log;
    menu->OnClick_Play(-1);
    menu->OnClick_Play(3);
    EXPECT_FALSE(menu->IsLoading());
    menu->OnClick_Play(2);
    menu->OnClick_Play(2);  // a double click
    menu->OnClick_Play(1);
    EXPECT_TRUE(label->activeSelf());
    // The four lines are for -1, 3, the repeated 2 and the late 1.
    EXPECT_EQ(log.lines.size(), 4u) << "each refusal is said";
    // A stopped clock must not hold up the load: the wait is counted in frames, and the time scale
    // is back at 1 once the new scene is up.
    engine::Time::SetTimeScale(0.0f);
    // Single frames are stepped by hand here because the test counts them: after one the old scene
    // is still active, after three beta is.
    world.rt.Frame(0.1f);
    EXPECT_NE(ActiveScene(), "beta") << "two frames of loading label first";
    world.rt.Frame(0.1f);
    world.rt.Frame(0.1f);
    EXPECT_EQ(ActiveScene(), "beta");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The callback refers to the local counter, so it has to be removed before the test returns.
    engine::SceneManager::sceneLoaded.RemoveOwner(this);
}

// Covers both ways to name a level: "gamma" is not in the build list, and 9 lies past its last
// index, 2. The Ref handles turn false when their component is destroyed, so the result can be
// read without touching a dead object.
TEST_F(LevelWorld, AButtonWhoseLevelIsNotInTheBuildRemovesItself) {
    LevelForAd* gone = Button("gamma");
    LevelForAd* byNumber = Button("");
    byNumber->levelNum = 9;
    LevelForAd* kept = Button("beta");
    engine::Ref<LevelForAd> a(gone), b(byNumber), c(kept);
    world.Run(0.2f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

}  // namespace
