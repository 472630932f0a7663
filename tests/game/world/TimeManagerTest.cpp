// The time manager: B, P and shift + keypad plus, the physics step in proportion, the slow-
// motion look, the time scale label, the buttons and the slow-motion triggers.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/components/PostProcessVolume.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "game/damage/CarBreakScreen.h"
#include "game/vehicle/GameController.h"
#include "game/world/SlowMoTrigger.h"
#include "game/world/TimeControlButton.h"
#include "game/world/TimeManager.h"
#include "game/world/TimeScaleText.h"
#include "tests/game/controls/PlayerTestWorld.h"

namespace {

using engine::KeyCode;
using engine::Time;

// Gives each test a world with one TimeManager wired to a post-process volume. The clock is static
// state shared by the whole process, so it is reset on both sides of a test; otherwise a scale
// left at 0.3 or 0 would carry over into the next one.
class TimeControl : public ::testing::Test {
protected:
    TimeControl() {
        Time::Reset();
        auto* go = engine::GameObject::Create("TimeManager");
        volume = go->AddComponent<engine::PostProcessVolume>();
        // Starts at zero so that a weight seen later must have been written by the manager.
        volume->weight = 0.0f;
        manager = go->AddComponent<TimeManager>();
        manager->postProcessVolume = volume;
    }
    ~TimeControl() override { Time::Reset(); }

    // Members are built before the constructor body runs, so the world already exists when the
    // body creates the manager's object.
    playertest::World world;
    engine::PostProcessVolume* volume = nullptr;
    TimeManager* manager = nullptr;
};

TEST_F(TimeControl, BCyclesTheSpeedsWithThePhysicsStepInProportion) {
    // Each row follows from its scale: the step is 0.013 x scale and the look's weight is 1 -
    // scale. At 0.6 that gives 0.0078 and 0.4, and the frame cap of four steps is 0.0312.
    const struct {
        float scale, step, weight;
        const char* text;
    } cycle[] = {
        {0.6f, 0.0078f, 0.4f, "0.6"}, {0.3f, 0.0039f, 0.7f, "0.3"}, {1.0f, 0.013f, 0.0f, "1"}};
    for (const auto& c : cycle) {
        world.Tap(KeyCode::B);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        EXPECT_NEAR(Time::fixedDeltaTime(), c.step, 1e-6f) << c.scale;
        EXPECT_NEAR(Time::maximumDeltaTime(), 4.0f * c.step, 1e-6f) << c.scale;
        EXPECT_NEAR(volume->weight, c.weight, 1e-6f) << c.scale;
        EXPECT_EQ(TimeScaleText::Format(c.scale), c.text);
    }
    // The third tap wraps the index from 2 back to 0.
    EXPECT_EQ(manager->curTimeScale, 0);
}

TEST_F(TimeControl, PFreezesWithoutPhysicsStepsAndUnfreezesToNormalSpeed) {
    world.Tap(KeyCode::B);
    world.Tap(KeyCode::B);  // 0.3
    world.Tap(KeyCode::P);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A step in proportion to scale 0 would be zero, so freezing leaves the step of the previous
    // speed in place.
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.0039f, 1e-6f) << "the step stays as it was";
    EXPECT_EQ(manager->curTimeScale, 2) << "freezing keeps the index";
    EXPECT_FLOAT_EQ(volume->weight, 1.0f);
    const auto steps = Time::fixedStepCount();
    const float gameTime = Time::time();
    world.Frames(50);
    EXPECT_EQ(Time::fixedStepCount(), steps) << "no physics steps while frozen";
    EXPECT_EQ(Time::time(), gameTime);

    world.Tap(KeyCode::P);
    // Unfreezing does not return to the 0.3 that was active before the freeze; it goes to index 0
    // with the full step.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(manager->curTimeScale, 0);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.013f, 1e-6f);
    world.Frames(10);
    EXPECT_GT(Time::fixedStepCount(), steps);
}

TEST_F(TimeControl, SlowMotionRunsAtItsScaleUnderTheShortFrameCap) {
    world.Tap(KeyCode::B);
    world.Tap(KeyCode::B);  // 0.3, cap 4 x 0.0039 s
    const float before = Time::time();
    // Each frame lasts 0.0333 s, longer than the 0.0156 s cap, yet advances game time by only 0.01
    // s. The total is therefore 0.5 s. If the cap cut the unscaled frame instead, the sum would be
    // about 0.23 s.
    world.Frames(50, 1.0f / 30.0f);
    EXPECT_NEAR(Time::time() - before, 0.3f * 50.0f / 30.0f, 1e-3f);
}

TEST_F(TimeControl, ShiftPlusRunsFastEvenWhileTheCarIsBroken) {
    auto* screen = engine::GameObject::Create("Break")->AddComponent<CarBreakScreen>();
    world.MakeCar("Wheelless");  // no drive wheel left: broken
    engine::GameObject::Create("GameController")->AddComponent<Vexa::GameController>();
    world.Frames(1);
    // Checked first, because the waiting tested below means nothing unless the car really counts
    // as broken.
    ASSERT_TRUE(screen->IsCarBroken());

    world.Tap(KeyCode::B);
    world.Tap(KeyCode::P);
    manager->SlowMoTriggerActivate();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "B, P and triggers wait while the car is broken";
    EXPECT_EQ(manager->curTimeScale, 0);

    // Shift has to stay down across the whole tap, since the fast speed is a key combination. The
    // step grows with the scale here too: 0.013 x 2.5 = 0.0325.
    world.Key(KeyCode::LeftShift, true);
    world.Tap(KeyCode::KeypadPlus);
    world.Key(KeyCode::LeftShift, false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.5f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.0325f, 1e-6f);
    // A forced scale is not held back by the broken car, unlike B, P and the triggers.
    manager->ForceTimeScaleTo(0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeControl, TheLabelShowsEachScaleAndTheButtonsForward) {
    auto* go = engine::GameObject::Create("Scale");
    auto* rich = go->AddComponent<engine::Text>();
    // The plain text sits on a child object, so the label has to fill a text on its own object and
    // one below it.
    auto* plain =
        engine::GameObject::Create("Plain", go->transform())->AddComponent<engine::PlainText>();
    go->AddComponent<TimeScaleText>();
    auto* button = engine::GameObject::Create("Buttons")->AddComponent<TimeControlButton>();
    world.Frames(1);
    EXPECT_EQ(rich->text, "1");

    const struct {
        float scale;
        const char* text;
    } shown[] = {{2.5f, "2.5"}, {0.0f, "0"}, {0.6f, "0.6"}, {0.25f, "0.25"}, {1.0f, "1"}};
    // No frame runs between the change and the checks, so the texts must be updated within the
    // call itself.
    for (const auto& s : shown) {
        manager->ForceTimeScaleTo(s.scale);
        EXPECT_EQ(rich->text, s.text);
        EXPECT_EQ(plain->text, s.text);
    }
    // The loop ended at normal speed, so this click gives the first slowed scale, 0.6. The two
    // freeze clicks then lead to 0 and to 1, not back to 0.6.
    button->OnClick_ChangeSpeedTimeScale();
    EXPECT_EQ(rich->text, "0.6");
    button->OnClick_FreezeTimeScale();
    EXPECT_EQ(rich->text, "0");
    button->OnClick_FreezeTimeScale();
    EXPECT_EQ(rich->text, "1");
}

// The volume is optional: the speed still switches without it, and the warning comes once per
// change, not just the first time.
TEST_F(TimeControl, WithoutALookEveryChangeSaysSo) {
    manager->postProcessVolume = nullptr;
    engine::LogCapture log;
    manager->SwitchTimeScale();
    manager->SwitchTimeScale();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "You can add postProcessVolume for slowmo Effects"),
        2);
}

TEST_F(TimeControl, ATriggerSlowsOnlyThePlayersCarAndOnlyFromNormalSpeed) {
    Vexa::CarController* player = world.MakeCar("Player");
    Vexa::CarController* bot =
        world.MakeCar("Bot", playertest::CarOptions::With("PositioningAIControl"));
    auto* gc = engine::GameObject::Create("GameController")->AddComponent<Vexa::GameController>();
    auto* trigger = engine::GameObject::Create("SlowMo")->AddComponent<SlowMoTrigger>();
    // Hangs a collider one level below the car, so the trigger must climb from the collider it is
    // given to reach the controller.
    auto body = [](Vexa::CarController* car) {
        return engine::GameObject::Create("Body", car->transform())
            ->AddComponent<engine::BoxCollider>();
    };
    engine::Collider* playerBody = body(player);
    engine::Collider* botBody = body(bot);
    world.Frames(1);
    ASSERT_EQ(gc->PlayerCar1(), player);

    // The callbacks are called directly, so no car has to be driven into the trigger.
    trigger->OnTriggerEnter(*botBody);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "an AI car does nothing";

    trigger->OnTriggerEnter(*playerBody);
    EXPECT_TRUE(trigger->IsActive);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
    trigger->OnTriggerExit(*playerBody);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Entered while already slowed: no slower, but leaving still steps back one index.
    manager->SwitchTimeScale();
    trigger->OnTriggerEnter(*playerBody);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
    trigger->OnTriggerExit(*playerBody);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // With depth 0 the car is not found even though it is the collider's direct parent. The check
    // also relies on the previous exit having cleared IsActive.
    trigger->MaxSearchDepth = 0;
    trigger->OnTriggerEnter(*playerBody);
    EXPECT_FALSE(trigger->IsActive) << "no search below depth 1";
}

TEST(TimeControlButtonAlone, RemovesItselfWithoutATimeManager) {
    playertest::World world;
    // The instance is static, so it is cleared here to keep a manager from an earlier test from
    // being found.
    TimeManager::Instance = nullptr;
    // A Ref tests false once its object is destroyed, where a raw pointer would be left dangling.
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Buttons");
    go->AddComponent<TimeControlButton>();
    world.Frames(2);
    EXPECT_FALSE(go);
}

}  // namespace

namespace {

TEST(TimeManagerGoing, LeavesTheNextSceneAtNormalSpeed) {
    playertest::World world;
    engine::Time::Reset();
    auto* go = engine::GameObject::Create("TimeManager");
    auto* manager = go->AddComponent<TimeManager>();
    manager->SwitchTimeScale();
    manager->SwitchTimeScale();
    // Freezing from index 2 leaves both the scale (0) and the step (0.0039) away from normal, so
    // both have to be restored when the scene goes.
    manager->SwitchFreezeTimeScale();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    world.rt.ResetActiveScene("next", 1);
    world.Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.013f);
    // This is not the 0.052 s cap that cycling back to index 0 would set, so leaving must restore
    // more than the scale and step.
    EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_FALSE(TimeManager::Instance);
    engine::Time::Reset();
}

}  // namespace
