// The pursuit driver on real cars: when it sees its target (the near radius, the sight ray
// every few seconds, only in front, blocked by walls, 150 m long), the chase itself, turning
// back for a target behind, following round a corner on the target's trail, stopping, and a
// target that goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/PursuitAIControl.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;
using Vexa::PursuitAIControl;

class PursuitAIControlTest : public vehicletest::DrivingRig {
protected:
    PursuitAIControlTest() {
        auto asset = std::make_unique<Vexa::PursuitAIConfigAsset>();
        asset->name = "TestPursuitAI";
        asset->AIConfig.MaxSpeed = 20.0f;
        asset->AIConfig.MinSpeed = 4.0f;
        asset->AIConfig.OffsetToTargetPoint = 0.3f;
        asset->AIConfig.SpeedFactorToTargetPoint = 0.2f;
        asset->AIConfig.OffsetTurnPrediction = 0.6f;
        asset->AIConfig.SpeedFactorToTurnPrediction = 0.4f;
        config = static_cast<Vexa::PursuitAIConfigAsset*>(engine::Assets::Add(std::move(asset)));
    }

    // The pursuer at `at` facing +Z, the target car `targetAt` from it.
    PursuitAIControl* Pursuer(Vec3 targetAt, Vec3 at = {0.0f, 0.6f, 0.0f}) {
        SpawnCar(at);
        target = engine::Instantiate(engine::Assets::LoadTemplate("car_road"), at + targetAt, {})
                     ->GetComponent<Vexa::CarController>();
        auto* ai = car->gameObject()->AddComponent<PursuitAIControl>();
        ai->AIConfigAsset = config;
        ai->TargetRB = target->RB();
        return ai;
    }

    void Wall(float x, float z) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({x, 2.0f, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 4.0f, 1.0f});
    }

    float Distance() const {
        return (target->RB()->position() - car->RB()->position()).Magnitude();
    }

    Vexa::PursuitAIConfigAsset* config = nullptr;
    Vexa::CarController* target = nullptr;
};

TEST_F(PursuitAIControlTest, SightTakesTheNearRadiusOrARayToATargetInFront) {
    struct Case {
        const char* what;
        Vec3 targetAt;
        float wallZ;  // 0: no wall
        bool seenAtOnce;
        bool seenBy5s;  // the first sight ray goes out 5 s into the run
        bool seenBy11s;
    };
    const Case cases[] = {
        {"20 m ahead behind a wall", {0, 0, 20}, 10, true, true, true},
        {"20 m behind", {0, 0, -20}, 0, true, true, true},
        {"100 m ahead, free line", {0, 0, 100}, 0, false, true, true},
        {"100 m behind, free line", {0, 0, -100}, 0, false, false, false},
        {"100 m ahead behind a wall", {0, 0, 100}, 50, false, false, false},
        {"200 m ahead, free line", {0, 0, 200}, 0, false, false, false},
    };
    // Every case in one world, 400 m apart, so they share the clock that times the rays.
    std::vector<PursuitAIControl*> ais;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 400.0f * static_cast<float>(i);
        if (cases[i].wallZ != 0.0f) Wall(x, cases[i].wallZ);
        ais.push_back(Pursuer(cases[i].targetAt, {x, 0.6f, 0.0f}));
    }
    auto check = [&](bool Case::*expected, const char* when) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].what) + ", " + when);
            EXPECT_EQ(ais[i]->InPursuit, cases[i].*expected);
            // Until it sees its target the pursuer stands with the handbrake on.
            if (!ais[i]->InPursuit) {
                EXPECT_TRUE(ais[i]->HandBrake());
                EXPECT_EQ(ais[i]->Vertical(), 0.0f);
            }
        }
    };
    Step();
    check(&Case::seenAtOnce, "first step");
    Run(4.8f);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ais[i]->SightRays(), 0);
    Run(0.3f);
    check(&Case::seenBy5s, "5.1 s");
    Run(6.0f);
    check(&Case::seenBy11s, "11.1 s");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // One ray per 5 s, none within the near radius.
        EXPECT_EQ(ais[i]->SightRays(), cases[i].seenAtOnce ? 0 : cases[i].seenBy5s ? 1 : 2);
    }
}

TEST_F(PursuitAIControlTest, ChasesATargetAndTurnsBackSlowlyForOneBehind) {
    PursuitAIControl* ai = Pursuer({12.0f, 0.0f, 25.0f});
    const float ran = RunUntil([&] { return Distance() < 7.0f; }, 12.0f);
    EXPECT_LT(ran, 12.0f) << "the pursuer reached its target";
    EXPECT_TRUE(ai->InPursuit);
    EXPECT_FALSE(ai->HandBrake());

    // The target now lies behind: the pursuer slows to its lowest speed and turns.
    target->RB()->SetPosition(car->RB()->position() - car->transform()->forward() * 25.0f);
    car->RB()->SetVelocity(car->transform()->forward() * 15.0f);
    Run(2.5f);
    EXPECT_LT(car->CurrentSpeed(), 8.0f);
    EXPECT_GT(std::fabs(ai->Horizontal()), 0.5f);
}

// The target drives 45 m up a street and turns right round a block (a building on the
// level's Ground layer): the pursuer, 12 m behind at first, follows it round the corner on
// its trail and never drives into the block, though the straight line to the target crosses it.
TEST_F(PursuitAIControlTest, FollowsTheTargetRoundACornerInsteadOfIntoTheBlock) {
    PursuitAIControl* ai = Pursuer({0.0f, 0.0f, 12.0f});
    auto* block = engine::GameObject::Create("Block");
    block->SetLayer(engine::Layers::NameToLayer("Ground"));
    block->transform()->SetPosition({30.0f, 5.0f, 20.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize({50.0f, 10.0f, 40.0f});
    Step();
    // The target's way, at 9 m/s: north along x = 0 to z = 52, a quarter circle, east at z = 57.
    const float speed = 9.0f;
    auto wayAt = [](float s, Vec3& dir) {
        const float straight = 40.0f, r = 5.0f, arc = 1.5707963f * r;
        if (s < straight) {
            dir = Vec3(0, 0, 1);
            return Vec3(0.0f, 0.6f, 12.0f + s);
        }
        if (s < straight + arc) {
            const float a = (s - straight) / r;
            dir = Vec3(std::sin(a), 0, std::cos(a));
            return Vec3(r - r * std::cos(a), 0.6f, 52.0f + r * std::sin(a));
        }
        dir = Vec3(1, 0, 0);
        return Vec3(r + (s - straight - arc), 0.6f, 52.0f + r);
    };
    bool intoBlock = false, followed = false;
    int trailSteps = 0;
    for (int k = 0; k < 60 * 14; ++k) {
        Vec3 dir;
        const Vec3 p = wayAt(speed * static_cast<float>(k) / 60.0f, dir);
        target->RB()->SetPosition(p);
        target->RB()->SetRotation(engine::Quat::LookRotation(dir, Vec3::Up()));
        target->RB()->SetVelocity(dir * speed);
        Step();
        const Vec3 c = car->RB()->position();
        if (c.x > 4.0f && c.z < 40.5f) intoBlock = true;
        if (ai->FollowingTrail()) ++trailSteps;
        if (c.x > 25.0f && c.z > 50.0f) followed = true;
    }
    EXPECT_TRUE(ai->InPursuit);
    EXPECT_FALSE(intoBlock) << "the pursuer cut into the block";
    EXPECT_GT(trailSteps, 60);
    EXPECT_TRUE(followed) << "the pursuer ended at " << car->RB()->position().x << ", "
                          << car->RB()->position().z;
}

TEST_F(PursuitAIControlTest, StopPursuitAndAVanishedTargetLeaveTheCarAtRest) {
    PursuitAIControl* ai = Pursuer({0.0f, 0.0f, 25.0f});
    Run(1.0f);
    ASSERT_TRUE(ai->InPursuit);
    EXPECT_GT(ai->Vertical(), 0.0f);
    ai->StopPursuit();
    EXPECT_FALSE(ai->InPursuit);
    EXPECT_FALSE(ai->TargetRB);
    EXPECT_FALSE(ai->enabled());
    EXPECT_TRUE(ai->HandBrake());
    EXPECT_EQ(ai->Vertical(), 0.0f);
    EXPECT_EQ(ai->Horizontal(), 0.0f);
    Run(2.0f);
    EXPECT_LT(car->CurrentSpeed(), 1.0f);

    // Chasing again, then the target is destroyed under it: no chase, no crash.
    ai->TargetRB = target->RB();
    ai->SetEnabled(true);
    Run(0.5f);
    ASSERT_TRUE(ai->InPursuit);
    engine::Object::Destroy(target->gameObject());
    Run(0.5f);
    EXPECT_FALSE(ai->InPursuit);
    EXPECT_TRUE(ai->HandBrake());
    EXPECT_EQ(ai->Vertical(), 0.0f);
}

}  // namespace
