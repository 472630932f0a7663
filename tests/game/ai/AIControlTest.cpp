// AI drivers on a real car: where they start along the path, catching the progress point up,
// the stuck rule (wait, reverse out, reset), boost zones, the halt at the end of an open path
// and the start-up failures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIConfigAssets.h"
#include "game/ai/AIPath.h"
#include "game/ai/AITrigger.h"
#include "game/ai/RaceAIControl.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;
using Vexa::RaceAIControl;

class AIControlTest : public vehicletest::DrivingRig {
protected:
    AIControlTest() {
        auto asset = std::make_unique<Vexa::RaceAIConfigAsset>();
        asset->name = "TestRaceAI";
        asset->AIConfig.MaxSpeed = 15.0f;
        config = static_cast<Vexa::RaceAIConfigAsset*>(engine::Assets::Add(std::move(asset)));
    }

    // A straight path north from the origin, `length` metres long.
    Vexa::AIPath* StraightPath(float length, bool looped = false, bool withConfig = true) {
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("Path");
        auto* path = go->AddComponent<Vexa::AIPath>();
        path->LoopedPath = looped;
        if (withConfig) path->AIConfigAsset = config;
        for (float z = 0.0f; z <= length + 0.01f; z += 10.0f) {
            auto* wp = engine::GameObject::Create("Waypoint", go->transform());
            wp->transform()->SetPosition({0.0f, 0.0f, z});
            path->Waypoints.emplace_back(wp->transform(), 3.0f, 3.0f, 20.0f);
        }
        rt.FinishLoading({go});
        return path;
    }

    RaceAIControl* Driver(Vexa::AIPath* path) {
        auto* ai = car->gameObject()->AddComponent<RaceAIControl>();
        ai->AIPath = path;
        return ai;
    }

    void Wall(float z) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({0.0f, 1.0f, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({30.0f, 2.0f, 1.0f});
    }

    Vexa::RaceAIConfigAsset* config = nullptr;
    engine::LogCapture log;
};

TEST_F(AIControlTest, StartsAtTheNearestPointOfItsPath) {
    Vexa::AIPath* path = StraightPath(100.0f);
    SpawnCar({0.0f, 0.6f, 0.0f});
    RaceAIControl* ai = Driver(path);
    ai->StartUpOnce();
    EXPECT_TRUE(ai->IsReady());
    EXPECT_FLOAT_EQ(ai->ProgressDistance(), 0.0f);
    EXPECT_EQ(car->CarControl(), ai);
    EXPECT_EQ(ai->AiDetectionMask(), 1 << 2);  // the content's "Ignore Raycast" layer

    car->transform()->SetPosition({3.0f, 0.6f, 50.2f});
    RaceAIControl* beside = Driver(path);
    beside->StartUpOnce();
    EXPECT_FLOAT_EQ(beside->ProgressDistance(), 50.0f);
}

TEST_F(AIControlTest, ProgressCatchesUpWithAFastCarInOneStep) {
    Vexa::AIPath* path = StraightPath(200.0f);
    SpawnCar({0.0f, 0.6f, 0.0f});
    RaceAIControl* ai = Driver(path);
    Step();
    ASSERT_TRUE(ai->IsReady());
    // The car jumps 60 m on; a single step brings the progress point level with it.
    car->transform()->SetPosition({0.0f, 0.6f, 60.0f});
    car->RB()->SetPosition({0.0f, 0.6f, 60.0f});
    Step();
    EXPECT_GE(ai->ProgressDistance(), 59.5f);
    EXPECT_LT(ai->ProgressDistance(), 61.0f);
}

TEST_F(AIControlTest, EarlyInTheRaceAStuckCarIsResetRatherThanReversed) {
    Vexa::AIPath* path = StraightPath(300.0f);
    Wall(6.0f);
    SpawnCar({0.0f, 0.6f, 0.0f});
    RaceAIControl* ai = Driver(path);
    // The game clock reads less than BetweenReverseTimeForReset (6 s) when the car sticks, and
    // no manoeuvre has ended yet, so the first reaction is a reset.
    const float ran = RunUntil([&] { return ai->StuckResets() > 0 || ai->InReverse(); }, 8.0f);
    EXPECT_EQ(ai->StuckResets(), 1);
    EXPECT_EQ(ai->StuckReverses(), 0);
    EXPECT_LT(ran, 6.5f);
    // It waited ReverseWaitTime seconds of being stuck first.
    EXPECT_GE(ai->StuckSeconds(), 2.0f);
}

TEST_F(AIControlTest, LaterAStuckCarReversesOutThenIsResetIfItSticksAgain) {
    Vexa::AIPath* path = StraightPath(300.0f);
    Wall(6.0f);
    SpawnCar({-2.0f, 0.6f, 0.0f});  // left of the line, so it steers right at the wall
    RaceAIControl* ai = Driver(path);
    ai->SetEnabled(false);  // parked until the clock passes 6 s
    Run(6.5f);
    EXPECT_EQ(ai->Vertical(), 0.0f);
    ai->SetEnabled(true);
    float steerBefore = 0.0f;
    RunUntil(
        [&] {
            if (!ai->InReverse()) steerBefore = ai->Horizontal();
            return ai->InReverse() || ai->StuckResets() > 0;
        },
        10.0f);
    ASSERT_TRUE(ai->InReverse());
    EXPECT_EQ(ai->StuckResets(), 0);
    EXPECT_EQ(ai->Acceleration(), 0.0f);
    EXPECT_GT(ai->BrakeReverse(), 0.1f);  // the throttle it had, now on the reverse pedal
    EXPECT_GT(steerBefore, 0.2f);
    EXPECT_NEAR(ai->Horizontal(), -steerBefore, 0.05f);  // wheels turned the other way
    // The manoeuvre lasts ReverseTime (2 s), then the car drives on, sticks again within
    // BetweenReverseTimeForReset and is reset.
    const float reversing = RunUntil([&] { return !ai->InReverse(); }, 5.0f);
    EXPECT_NEAR(reversing, 2.0f, 0.05f);
    RunUntil([&] { return ai->StuckResets() > 0; }, 10.0f);
    EXPECT_EQ(ai->StuckResets(), 1);
    EXPECT_EQ(ai->StuckReverses(), 1);
}

TEST_F(AIControlTest, BoostZonesAndTheHaltAtTheEndOfAnOpenPath) {
    Vexa::AIPath* path = StraightPath(80.0f);
    auto* zone = engine::GameObject::Create("Boost zone");
    zone->transform()->SetPosition({0.0f, 1.0f, 35.0f});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({20.0f, 4.0f, 10.0f});
    box->SetIsTrigger(true);
    zone->AddComponent<Vexa::AITrigger>()->BoostProbability = 1.0f;

    SpawnCar({0.0f, 0.6f, 0.0f});
    RaceAIControl* ai = Driver(path);
    bool boostedInside = false, boostedOutside = false;
    RunUntil(
        [&] {
            const float z = car->transform()->position().z;
            if (ai->Boost() && z > 31.0f && z < 39.0f) boostedInside = true;
            if (ai->Boost() && (z < 25.0f || z > 45.0f)) boostedOutside = true;
            return ai->Finished();
        },
        30.0f);
    EXPECT_TRUE(boostedInside);
    EXPECT_FALSE(boostedOutside);
    ASSERT_TRUE(ai->Finished());
    const float atEnd = car->CurrentSpeed();
    Run(8.0f);
    EXPECT_TRUE(ai->HandBrake());
    EXPECT_EQ(ai->Horizontal(), 0.0f);
    EXPECT_EQ(ai->Vertical(), 0.0f);
    EXPECT_LT(car->CurrentSpeed(), std::fmin(atEnd, 1.5f));
}

TEST_F(AIControlTest, BoostTriggerChancesAndPedalSplit) {
    Vexa::AIPath* path = StraightPath(100.0f);
    SpawnCar({0.0f, 0.6f, 0.0f});
    RaceAIControl* ai = Driver(path);
    auto* never = engine::GameObject::Create("Never")->AddComponent<Vexa::AITrigger>();
    auto* always = engine::GameObject::Create("Always")->AddComponent<Vexa::AITrigger>();
    always->BoostProbability = 1.0f;
    ai->SetActiveTrigger(never);
    EXPECT_FALSE(ai->Boost());
    ai->SetActiveTrigger(always);
    EXPECT_TRUE(ai->Boost());
    ai->SetActiveTrigger(nullptr);
    EXPECT_FALSE(ai->Boost());

    ai->SetVertical(-0.5f);
    EXPECT_FLOAT_EQ(ai->Vertical(), 0.5f);
    EXPECT_FLOAT_EQ(ai->BrakeReverse(), 0.5f);
    EXPECT_FLOAT_EQ(ai->Acceleration(), 0.0f);
}

TEST_F(AIControlTest, StartUpFailuresLeaveTheCarAlone) {
    SpawnCar({0.0f, 0.6f, 0.0f});
    // No path anywhere.
    RaceAIControl* lost = Driver(nullptr);
    lost->StartUpOnce();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AIPath not found"), 1);
    EXPECT_FALSE(lost->enabled());

    // A path, but no config on it or on the driver.
    Vexa::AIPath* bare = StraightPath(100.0f, false, false);
    RaceAIControl* unconfigured = Driver(bare);
    unconfigured->StartUpOnce();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AIConfig not found"), 1);
    EXPECT_FALSE(unconfigured->enabled());

    // A bare driver without a config asset stays idle with its outputs at rest.
    auto* idle = car->gameObject()->AddComponent<Vexa::BaseAIControl>();
    idle->StartUpOnce();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AIConfigAsset is Null"), 1);
    EXPECT_FALSE(idle->IsReady());
    Run(0.5f);
    EXPECT_EQ(idle->Vertical(), 0.0f);
    EXPECT_EQ(idle->Horizontal(), 0.0f);
    EXPECT_FALSE(idle->HandBrake() || idle->Boost());
}

}  // namespace
