// The parking spot of the shipped yard (two trigger boxes and a column that grows beside it):
// parked for 3 s it is done, raises onCollected and the column goes; left after 2 s it drains
// three times as fast and the player has left; the parking angle, either way round; a spot
// with no wait is done at once; and the same spot with the on-screen bar.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/ui/widgets/Image.h"
#include "game/modes/POIScreen.h"
#include "game/modes/TriggerPOI.h"
#include "tests/game/damage/LevelRig.h"

namespace {

using engine::Vec3;

// SetUp loads the yard anew for each test, so changes to the spot's public fields never reach
// another test. Park and Leave only place the car; the tests step the world before they read what
// the spot made of it.
class ParkingSpot : public leveltest::LevelRig {
protected:
    void SetUp() override {
        Load("yard");
        const auto& all = TriggerPOI::All();
        // Guards the front() below, which is undefined on an empty list, and proves that the yard
        // has just one spot to test.
        ASSERT_EQ(all.size(), 1u);
        spot = all.front().Get();
        // Column() and ColumnHeight() dereference this without a check. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_NE(spot->_indicatorTr.Get(), nullptr);
    }
    // The yaw is added to the spot's own heading, so 0 parks exactly in line with it, however the
    // spot is turned in the yard.
    void Park(float yaw = 0.0f) {
        const Vec3 p = spot->transform()->position();
        Place({p.x, 0.6f, p.z}, spot->transform()->eulerAngles().y + yaw);
    }
    void Leave() { Place({-12.0f, 0.6f, -20.0f}); }
    engine::GameObject* Column() const { return spot->_indicatorTr->gameObject(); }
    float ColumnHeight() const { return spot->_indicatorTr->localScale().y; }

    TriggerPOI* spot = nullptr;
};

TEST_F(ParkingSpot, ParkedThreeSecondsItIsDoneAndTheColumnGrewThatLong) {
    engine::LogCapture log;
    int collected = 0;
    spot->onCollected.AddListener([&] { ++collected; });
    EXPECT_FALSE(Column()->activeSelf());
    Park();
    Step();
    ASSERT_TRUE(spot->isPlayerInTrigger);
    EXPECT_TRUE(Column()->activeSelf());
    // The clock starts after the step that put the player in the trigger, so that step is not part
    // of the measured 3 s.
    const float start = engine::Time::time();
    Run(1.5f);
    EXPECT_NEAR(spot->Progress(), 0.5f, 0.03f);
    // The full column is 1.05 times startY, so half progress gives 0.525 of startY.
    EXPECT_NEAR(ColumnHeight(), 0.5f * 1.05f * spot->startY, 0.05f);  // the half column
    while (!spot->IsDone() && engine::Time::time() - start < 5.0f) Step();
    // The loop above gives up after 5 s. A spot that never finishes therefore fails here instead
    // of hanging the test.
    EXPECT_NEAR(engine::Time::time() - start, 3.0f, 0.05f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Done"), 1);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(Column()->activeSelf());
    EXPECT_FLOAT_EQ(spot->Progress(), 1.0f);
}

TEST_F(ParkingSpot, LeftAfterTwoSecondsItDrainsInATwoThirdsOfASecond) {
    engine::LogCapture log;
    Park();
    Step();
    Run(2.0f);
    Leave();
    Step();
    ASSERT_FALSE(spot->isPlayerInTrigger);
    const float left = engine::Time::time();
    while (spot->IsFilling() && engine::Time::time() - left < 3.0f) Step();
    // Two seconds of filling, drained three times as fast, take 2 / 3 = 0.667 s.
    EXPECT_NEAR(engine::Time::time() - left, 2.0f / 3.0f, 0.05f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Player left"), 1);
    EXPECT_FALSE(spot->IsDone());
    EXPECT_FALSE(Column()->activeSelf());
}

TEST_F(ParkingSpot, AcceptsTheParkingAngleEitherWayRound) {
    // With 30 the accepted ranges are 0 to 30 and 150 to 180 degrees. 160 counts because it is 20
    // short of facing backwards, while 45 and 135 are both 45 off the nearest direction.
    spot->accaptableAngle = 30;
    struct Case {
        float yaw;
        bool counts;
    };
    for (const Case c : {Case{20, true}, Case{160, true}, Case{-20, true}, Case{45, false},
                         Case{135, false}, Case{90, false}}) {
        SCOPED_TRACE(c.yaw);
        // The car leaves before each case, so a result of true cannot be left over from the case
        // before.
        Leave();
        Run(1.0f);  // any progress drains away
        Park(c.yaw);
        Step();
        Step();
        EXPECT_EQ(spot->isPlayerInTrigger, c.counts);
        // AngleAccepted is given the size of the angle without its sign, so -20 is asked as 20.
        EXPECT_EQ(spot->AngleAccepted(c.yaw < 0 ? -c.yaw : c.yaw), c.counts);
    }
    // At 90 the two ranges meet in the middle and no angle is refused.
    spot->accaptableAngle = 90;
    for (const float a : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f})
        EXPECT_TRUE(spot->AngleAccepted(a)) << a;
}

TEST_F(ParkingSpot, WithNoWaitItIsDoneAtOnce) {
    engine::LogCapture log;
    spot->WaitDuration = 0.0f;
    Park();
    Step();
    Step();
    EXPECT_TRUE(spot->IsDone());
    EXPECT_FALSE(spot->IsFilling());
    // The car stands in the spot for two steps, yet finishing is reported once.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Done"), 1);
}

TEST_F(ParkingSpot, TheOnScreenBarFillsGreenAndDrainsRed) {
    // Set before parking, so the whole fill is shown on the bar.
    spot->_animationType = TriggerPOI::AnimationType::UI;
    Park();
    Step();
    Run(1.5f);
    ASSERT_NE(POIScreen::Instance.Get(), nullptr);
    EXPECT_NEAR(POIScreen::ShownProgress(), 0.5f, 0.03f);  // the half bar
    const engine::Image* bar = POIScreen::Instance->_fillBar.Get();
    EXPECT_EQ(bar->color, engine::Color(0, 1, 0, 1));
    Leave();
    Step();
    Step();
    EXPECT_EQ(POIScreen::Instance->_fillBar->color, engine::Color(1, 0, 0, 1));
    // Half of 3 s is 1.5 s of filling, which drains in 0.5 s, so one second is enough to empty the
    // bar.
    Run(1.0f);
    EXPECT_EQ(POIScreen::Instance.Get(), nullptr);  // closed once empty
    // -1 stands for no bar shown, which keeps it apart from an empty bar at 0.
    EXPECT_FLOAT_EQ(POIScreen::ShownProgress(), -1.0f);
}

TEST_F(ParkingSpot, AnIndicatorWithoutARendererIsSaidOnceAndStillCounts) {
    engine::LogCapture log;
    // The true includes inactive objects. The column is inactive until somebody parks, so its
    // renderers could otherwise be missed.
    for (auto* mr : Column()->GetComponentsInChildren<engine::MeshRenderer>(true))
        engine::Object::DestroyImmediate(mr);
    spot->_indicatorMeshRenderer = nullptr;
    Park();
    Run(1.0f);
    Leave();
    // One second of filling drains in a third of a second, so the second parking starts from zero
    // and needs its full 3 s.
    Run(1.0f);
    Park();
    Run(3.5f);
    EXPECT_TRUE(spot->IsDone());
    // The column was shown in two separate parkings, but the warning must not come again with the
    // second.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no mesh renderer"), 1);
}

TEST_F(ParkingSpot, APanelWithoutItsBarIsSaidOnceAndSkipped) {
    engine::LogCapture log;
    auto* panel = engine::GameObject::Create("Bare panel")->AddComponent<POIScreen>();
    // Set by hand so that the reports below meet a panel whose fill bar was never assigned.
    POIScreen::Instance = panel;
    POIScreen::ReportProgress(0.2f);
    POIScreen::ReportProgress(0.4f, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no fill bar"), 1);
    // A panel is open here, but without a bar the shown progress is still -1.
    EXPECT_FLOAT_EQ(POIScreen::ShownProgress(), -1.0f);
    POIScreen::CloseScreen();
    EXPECT_EQ(POIScreen::Instance.Get(), nullptr);
}

}  // namespace
