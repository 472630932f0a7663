// Sessions counted once per process, the first-start date stored in a form that survives a
// change of culture, the fake loading screen's times and its release of time and sound,
// one-time hints and tutorials, per-platform objects and the rating hook.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/widgets/Text.h"
#include "game/flow/AppFocus.h"
#include "game/flow/HideOnPlatform.h"
#include "game/flow/HintType.h"
#include "game/flow/LoadingDelayScreen.h"
#include "game/flow/OneTimeTutorial.h"
#include "game/flow/RateGameManager.h"
#include "game/flow/SessionManager.h"
#include "game/flow/StoreFeatureButtons.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"
#include "tests/game/flow/AdsTestSupport.h"

namespace {

using engine::Prefs;

// The session flag, the clock and the platform detector's state are static and outlast a test.
// They are reset on the way out, and the session flag on the way in too, so the order of the tests
// does not matter.
class Flow : public ::testing::Test {
protected:
    Flow() { SessionManager::SessionRecorded = false; }
    ~Flow() override {
        SessionManager::SessionRecorded = false;
        SessionManager::Clock = nullptr;
        PlatformDetector::initialized = false;
    }
    // The detector keeps its first answer, so its flag is cleared to make it look at the newly set
    // platform.
    void UsePlatform(engine::RuntimePlatform p) {
        engine::Application::SetPlatform(p);
        PlatformDetector::initialized = false;
    }
    flowtest::AdsWorld world;
};

// Starting from 4, two components in one process count once and give 5. Clearing the flag stands
// for a restart, and the next component gives 6.
TEST_F(Flow, ASessionIsCountedOncePerProcess) {
    Prefs::SetInt(SessionManager::kSessionKey, 4);
    engine::GameObject::Create("Menu")->AddComponent<SessionManager>();
    engine::GameObject::Create("Menu again")->AddComponent<SessionManager>();
    EXPECT_EQ(SessionManager::CurrentSession(), 5);
    EXPECT_TRUE(Prefs::HasKey(SessionManager::kFirstLoginKey));
    SessionManager::SessionRecorded = false;  // the next process
    engine::GameObject::Create("Next start")->AddComponent<SessionManager>();
    EXPECT_EQ(SessionManager::CurrentSession(), 6);
}

// The clock stands 100 s after a fixed local time, so each readable way of writing that time must
// give 100.
TEST_F(Flow, TheFirstStartReadsBackInEveryFormItWasStoredIn) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so month 2 is March.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 14;
    tm.tm_min = 7;
    tm.tm_sec = 9;
    // A negative value lets mktime work out daylight saving itself, as the time is given in local
    // time.
    tm.tm_isdst = -1;
    const std::time_t then = std::mktime(&tm);
    SessionManager::Clock = [then] { return then + 100; };
    EXPECT_EQ(SessionManager::FormatDateTime(then), "2026-03-05T14:07:09");
    struct Case {
        const char* text;
        int secs;  // -1: not readable
    };
    // The separator decides the order: with slashes 3/5 is the 5th of March, and with dots or
    // dashes 5-3 is the same day. A day the month does not have, a date without a time and text
    // after the time are all refused.
    const Case cases[] = {{"2026-03-05T14:07:09", 100},
                          {"3/5/2026 2:07:09 PM", 100},  // month first, 12-hour clock
                          {"05.03.2026 14:07:09", 100},  // day first with dots
                          {"5-3-2026 14:07:09", 100},
                          {"12/31/2025 12:00:00 AM", -1},
                          {"2026-02-31T10:00:00", -1},
                          {"2026-03-05", -1},
                          {"", -1},
                          {"yesterday", -1},
                          {"2026-03-05T14:07:09junk", -1}};
    for (const Case& c : cases) {
        const bool readable = SessionManager::ParseDateTime(c.text).has_value();
        // The 12/31/2025 row also carries -1 but is readable; for it the parsing is checked and
        // the seconds are not.
        if (c.secs >= 0) {
            EXPECT_TRUE(readable) << c.text;
            EXPECT_EQ(SessionManager::SecsSinceDateString(c.text), c.secs) << c.text;
        } else if (std::string(c.text) == "12/31/2025 12:00:00 AM") {
            EXPECT_TRUE(readable) << "midnight on a 12-hour clock";
        } else {
            EXPECT_FALSE(readable) << c.text;
        }
    }
    // Unreadable stored text is recorded anew: the time lock counts from now.
    Prefs::SetString(SessionManager::kFirstLoginKey, "yesterday");
    // The unreadable text is replaced by the clock's time, 14:07:09 plus 100 s, which is 14:08:49.
    // The lock thus starts over at 0 instead of opening or staying shut for good.
    EXPECT_EQ(SessionManager::SecsSinceLogin(), 0);
    EXPECT_EQ(Prefs::GetString(SessionManager::kFirstLoginKey), "2026-03-05T14:08:49");
}

// With a base of 8, a phone waits the full 8 s early on and half of it, 4 s, at 31 s, while a
// desktop waits 2 s and then 1 s. At 61 s both give -1.
TEST_F(Flow, TheFakeLoadingTimeDependsOnThePlatformAndTheSession) {
    struct Case {
        bool mobile;
        float since;
        int expected;
    };
    const Case cases[] = {{false, 5, 2},  {true, 5, 8},   {true, 31, 4},
                          {false, 31, 1}, {true, 61, -1}, {false, 61, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LoadingDelayScreen::SecondsToWait(8, c.mobile, c.since), c.expected)
            << (c.mobile ? "phone" : "desktop") << " at " << c.since << " s";
}

// The screen stops game time while it counts, so its own 8 s must run on a clock the time scale
// does not touch. Both ways out are tried: counting to the end and being destroyed halfway.
TEST_F(Flow, TheFakeLoadingScreenHoldsTheLevelAndGivesItBackHoweverItGoes) {
    UsePlatform(engine::RuntimePlatform::Android);
    // Volume 0.6 and time scale 0.5 differ from full values on purpose: a screen that set both to
    // 1 on leaving, instead of restoring what it found, would fail.
    engine::AudioListener::SetVolume(0.6f);
    engine::Time::SetTimeScale(0.5f);
    auto* go = engine::GameObject::Create("Loading");
    auto* label = engine::GameObject::Create("Seconds", go->transform());
    auto* screen = go->AddComponent<LoadingDelayScreen>();
    screen->_timeLeftT = label->AddComponent<engine::Text>();
    engine::Ref<LoadingDelayScreen> alive(screen);
    world.Run(0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GlobalVolumeManager::FakeLoading);
    EXPECT_EQ(screen->_timeLeftT->text, "8");
    world.Run(7.0f);
    EXPECT_TRUE(alive);
    // After 7.1 s there is 0.9 s left, which shows as 1, so the display rounds up.
    EXPECT_EQ(screen->_timeLeftT->text, "1");
    world.Run(1.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(GlobalVolumeManager::FakeLoading);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);

    // Removed early (the player left the level while it counted): nothing stays held.
    auto* early = engine::GameObject::Create("Loading again")->AddComponent<LoadingDelayScreen>();
    world.Run(0.5f);
    EXPECT_TRUE(GlobalVolumeManager::FakeLoading);
    // No countdown ends here, so the release has to come from the object's destruction; otherwise
    // the game would stay frozen and silent.
    engine::Object::Destroy(early->gameObject());
    world.Run(0.1f);
    EXPECT_FALSE(GlobalVolumeManager::FakeLoading);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// When the count ends the screen stays and swaps the counter for the button. Time remains stopped
// until the press.
TEST_F(Flow, WithAStartButtonTheScreenWaitsForThePress) {
    auto* go = engine::GameObject::Create("Loading");
    auto* counter = engine::GameObject::Create("Counter", go->transform());
    auto* label = engine::GameObject::Create("Seconds", counter->transform());
    auto* start = engine::GameObject::Create("Start", go->transform());
    auto* screen = go->AddComponent<LoadingDelayScreen>();
    screen->_timeLeftT = label->AddComponent<engine::Text>();
    screen->_startBtn = start;
    screen->requireBtnPressToStart = true;
    engine::Ref<LoadingDelayScreen> alive(screen);
    world.Run(2.2f);  // desktop: 2 s
    EXPECT_TRUE(alive);
    // The screen was given just the text, and it is the text's parent that gets hidden, so the
    // label must sit in a holder of its own.
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    screen->OnClick_Start();
    // The second press comes before the object is gone and must do no harm; the time scale still
    // ends at the value it had before.
    screen->OnClick_Start();  // pressed twice
    world.Run(0.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Closing stores the key for both kinds of hint. A session hint ignores that key during the first
// 10 s of the process and obeys it later, while a hint for good obeys it from the start.
TEST_F(Flow, ASessionHintComesBackOnlyInANewProcess) {
    auto make = [] {
        // The fields are filled in after AddComponent, so the hint decides whether to show during
        // the first frames, not on creation; each check therefore follows a short run.
        auto* go = engine::GameObject::Create("Hint");
        auto* hint = go->AddComponent<HintType>();
        hint->SaveKey = "HintDrift";
        hint->onlyForSession = true;
        return hint;
    };
    HintType* first = make();
    world.Run(0.1f);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    first->CloseKey();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(Prefs::HasKey("HintDrift"));
    HintType* sameEarly = make();  // within the first 10 s: a new process's start
    world.Run(0.1f);
    EXPECT_TRUE(sameEarly->gameObject()->activeSelf());
    sameEarly->CloseKey();
    world.Run(12.0f, 1.0f);
    HintType* later = make();  // later in the same process
    world.Run(0.1f);
    EXPECT_FALSE(later->gameObject()->activeSelf());
    // A hint for good stays closed in the first seconds too.
    Prefs::SetString("HintForGood", "");
    // Puts the clock back into the first 10 s, where a session hint would show again, so that the
    // closed state can't be due to the late time.
    engine::Time::Reset();
    auto* forGood = engine::GameObject::Create("Hint")->AddComponent<HintType>();
    forGood->SaveKey = "HintForGood";
    world.Run(0.1f);
    EXPECT_FALSE(forGood->gameObject()->activeSelf());
}

// The stored key is built from the name, Tutorial_Drive_Done for "Drive", so two tutorials with
// one name would finish together. A finished one destroys its object, and so does a new one that
// finds the key.
TEST_F(Flow, AFinishedTutorialNeverShowsAgain) {
    auto* t = engine::GameObject::Create("Tutorial")->AddComponent<OneTimeTutorial>();
    t->TutorialName = "Drive";
    engine::Ref<OneTimeTutorial> first(t);
    world.Run(0.1f);
    ASSERT_TRUE(first);
    t->FinishTutorial();
    world.Run(0.1f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Prefs::HasKey("Tutorial_Drive_Done"));
    auto* again = engine::GameObject::Create("Tutorial")->AddComponent<OneTimeTutorial>();
    again->TutorialName = "Drive";
    engine::Ref<OneTimeTutorial> second(again);
    world.Run(0.1f);
    EXPECT_FALSE(second);
}

TEST_F(Flow, PlatformObjectsHideByActivityOrByScale) {
    UsePlatform(engine::RuntimePlatform::Android);
    auto make = [](bool android, bool scale) {
        auto* go = engine::GameObject::Create("Feature");
        auto* h = go->AddComponent<HideOnPlatform>();
        h->AvailableOnAndroid = android;
        h->HideWithScale = scale;
        // AddComponent ran Awake with the default fields, so it is called again now that they are
        // set.
        h->Awake();
        return go;
    };
    auto* off = make(false, false);
    auto* shrunk = make(false, true);
    auto* shown = make(true, false);
    EXPECT_FALSE(off->activeSelf());
    // Hiding by scale keeps the object active at size 0, so its components go on running; hiding
    // by activity stops them.
    EXPECT_TRUE(shrunk->activeSelf());
    EXPECT_EQ(shrunk->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(shown->activeSelf());
    UsePlatform(engine::RuntimePlatform::LinuxDesktop);
    EXPECT_TRUE(make(false, false)->activeSelf()) << "the desktop is not Android";
}

// 361 s is just past the six minutes. A completed but failed rating leaves the player unrated, so
// the question can come again; a successful one ends it.
TEST_F(Flow, RatingIsAskedAfterSixMinutesUntilThePlayerHasRated) {
    EXPECT_FALSE(RateGameManager::RequestRating());
    world.Run(361.0f, 0.25f);  // game time: frames are capped at 1/3 s
    EXPECT_TRUE(RateGameManager::RequestRating());
    RateGameManager::OnRateCompleted(false);
    EXPECT_FALSE(RateGameManager::HasRated()) << "a failed review is asked for again";
    RateGameManager::OnRateCompleted(true);
    EXPECT_TRUE(RateGameManager::HasRated());
    EXPECT_FALSE(RateGameManager::RequestRating());
}

}  // namespace

namespace {

// Losing focus mutes through a flag of its own, and regaining it clears that flag. The share
// button and the store check remove their whole object within the first frames, which the handles
// show.
TEST_F(Flow, TheBackgroundSilencesTheGameAndUnofferedFeaturesGo) {
    engine::GameObject::Create("Focus")->AddComponent<AppFocus>();
    world.rt.SendApplicationFocus(false);
    EXPECT_TRUE(GlobalVolumeManager::FocusMuted);
    world.rt.SendApplicationFocus(true);
    EXPECT_FALSE(GlobalVolumeManager::FocusMuted);

    engine::Ref<engine::GameObject> share(engine::GameObject::Create("Share"));
    share->AddComponent<ShareGameBtn>();
    engine::Ref<engine::GameObject> store(engine::GameObject::Create("Store check"));
    store->AddComponent<WebStoreCheck>();
    world.Run(0.1f);
    EXPECT_FALSE(share);
    EXPECT_FALSE(store);
}

}  // namespace
