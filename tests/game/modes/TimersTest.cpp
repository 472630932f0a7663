// The level clock, the count-down timer and the level-start countdown on the real runtime:
// both formatters, the clock passing the hour, the count-down's labels and end event (never
// a negative label), and the start countdown's freeze, its end and an early removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/LevelTimer.h"
#include "game/modes/StartCountDown.h"
#include "game/modes/TimerCustom.h"

namespace {

class TimersTest : public ::testing::Test {
protected:
    TimersTest() { engine::Time::SetTimeScale(1.0f); }
    ~TimersTest() override { engine::Time::SetTimeScale(1.0f); }
    engine::Text* Label() {
        return engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    }
    // Frames of 0.1 s for `seconds`.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) rt.Frame(0.1f);
    }
    engine::Runtime rt;
};

TEST_F(TimersTest, FormattersPadAndDoNotWrapTheMinutesOfTheLevelClock) {
    const std::pair<int, const char*> clock[] = {{0, "00:00"},    {9, "00:09"},    {75, "01:15"},
                                                 {3599, "59:59"}, {3600, "60:00"}, {6001, "100:01"},
                                                 {-5, "00:00"}};
    for (const auto& [s, text] : clock) EXPECT_EQ(LevelTimer::TimeToString(s), text) << s;
    const std::pair<float, const char*> countdown[] = {{0.0f, "00:00:00"},
                                                       {59.9f, "00:00:59"},
                                                       {3725.0f, "01:02:05"},
                                                       {86399.0f, "23:59:59"},
                                                       {-1.0f, "00:00:00"}};
    for (const auto& [t, text] : countdown) EXPECT_EQ(TimerCustom::TimeToString(t), text) << t;
}

TEST_F(TimersTest, TheLevelClockCountsOnPastTheHourInGameTime) {
    auto* timer = engine::GameObject::Create("Clock")->AddComponent<LevelTimer>();
    timer->timerT = Label();
    timer->totalSeconds = 3599;
    rt.Frame(0.1f);
    EXPECT_EQ(timer->timerT->text, "59:59");
    Run(1.0f);
    EXPECT_EQ(timer->timerT->text, "60:00");
    engine::Time::SetTimeScale(0.0f);  // frozen game: the clock stands
    Run(2.0f);
    EXPECT_EQ(timer->timerT->text, "60:00");
}

TEST_F(TimersTest, TheCountDownShowsEachSecondToZeroAndEndsOneSecondLater) {
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TimerCustom>();
    timer->countDownT = Label();
    std::vector<std::string> shown;
    float endedAt = -1.0f;
    int started = 0;
    timer->onTimerStarted.AddListener([&] { ++started; });
    timer->onTimerEnded.AddListener([&] { endedAt = engine::Time::unscaledTime(); });
    engine::Time::SetTimeScale(0.0f);  // counts real seconds, also while the game is frozen
    const float start = engine::Time::unscaledTime();
    timer->StartTimer(2);
    EXPECT_EQ(started, 1);
    for (int i = 0; i < 40; ++i) {
        if (shown.empty() || shown.back() != timer->countDownT->text)
            shown.push_back(timer->countDownT->text);
        rt.Frame(0.1f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_EQ(timer->countDownT->text, "00:00:00");  // not "00:00:0-1"
    EXPECT_NEAR(endedAt - start, 3.0f, 0.11f);
}

TEST_F(TimersTest, TheStartCountdownFreezesForThreeCountsAndAnEarlyEndUnfreezes) {
    auto* go = engine::GameObject::Create("Countdown");
    auto* countdown = go->AddComponent<StartCountDown>();
    const engine::Ref<StartCountDown> held(countdown);  // reads null once it is gone
    countdown->_countDownT = Label();
    engine::Text* label = countdown->_countDownT.Get();
    rt.Frame(0.1f);
    EXPECT_TRUE(StartCountDown::IsInCountDown);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(label->text, "3");
    Run(0.6f);  // 0.6 s in
    EXPECT_EQ(label->text, "3");
    Run(1.0f);
    EXPECT_EQ(label->text, "2");
    Run(1.0f);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Run(0.7f);  // 3.3 s in: over
    EXPECT_FALSE(StartCountDown::IsInCountDown);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(held);

    // Removed mid-count (the level left early): neither the flag nor the freeze stays.
    engine::Ref<engine::GameObject> early(engine::GameObject::Create("Countdown 2"));
    early->AddComponent<StartCountDown>();
    Run(0.5f);
    ASSERT_TRUE(StartCountDown::IsInCountDown);
    engine::Object::Destroy(early.Get());
    rt.Frame(0.1f);
    EXPECT_FALSE(StartCountDown::IsInCountDown);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
