// The pursuit driver on real cars: when it sees its target (the near radius, the sight ray
// every few seconds, only in front, blocked by walls, 150 m long), the chase itself, turning
// back for a target behind, stopping, and a target that goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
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
