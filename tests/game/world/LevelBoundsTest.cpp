// The edges of a level: a car driven off the ground comes back onto it, upright, within a few
// seconds; with walls it never leaves.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/Wheel.h"
#include "game/world/LevelBounds.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

class LevelBoundsTest : public DrivingRig {
protected:
    // A small level: ground 40 m wide and 80 m long round the origin, its top at y = 0.
    // The bounds' rectangle is `size`: larger than the ground, the ground's end is a drop inside
    // the level (a hole, a cliff); the same size, a car leaving it is past the walls' line.
    LevelBounds* MakeLevel(float wallHeight, engine::Vec2 size) {
        for (auto* ground : engine::FindObjectsOfType<Vexa::ObjectGroundEntity>())
            engine::Object::Destroy(ground->gameObject());
        auto* ground = engine::GameObject::Create("Small ground");
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 80.0f});
        ground->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Asphalt;
        auto* go = engine::GameObject::Create("Level bounds");
        auto* bounds = go->AddComponent<LevelBounds>();
        bounds->Size = size;
        bounds->FloorY = -10.0f;
        bounds->WallHeight = wallHeight;
        return bounds;
    }
    bool UprightOnTheGround() const {
        const Vec3 p = car->transform()->position();
        bool wheels = true;
        for (const auto& w : car->Wheels) wheels = wheels && w && w->IsGrounded();
        return wheels && car->transform()->up().y > 0.95f && p.y > -0.5f && p.y < 1.5f &&
               std::abs(p.z) < 40.0f && std::abs(p.x) < 20.0f;
    }
};

TEST_F(LevelBoundsTest, ACarDrivenOffTheEdgeComesBackOntoTheGroundUpright) {
    LevelBounds* bounds = MakeLevel(0.0f, {60.0f, 120.0f});  // no walls, a drop at the edge
    bounds->FloorY = -3.0f;  // caught by the floor, well before the rectangle's line
    ASSERT_NE(SpawnCar({0, 0, -30}), nullptr);
    Run(0.5f);
    driver->acceleration = 1.0f;
    const float toEdge = RunUntil([&] { return car->transform()->position().z > 41.0f; }, 20.0f);
    ASSERT_GT(car->transform()->position().z, 41.0f) << "never reached the edge";
    driver->acceleration = 0.0f;  // the player lets go once the car is over
    float lowest = 1e9f;
    const float back = RunUntil(
        [&] {
            lowest = std::min(lowest, car->transform()->position().y);
            return bounds->putBacks() > 0 && UprightOnTheGround() &&
                   car->RB()->velocity().Magnitude() < 0.5f;
        },
        8.0f);
    EXPECT_LT(lowest, -3.0f) << "it did fall";
    EXPECT_EQ(bounds->putBacks(), 1);
    EXPECT_TRUE(UprightOnTheGround())
        << "after " << toEdge << " s to the edge and " << back << " s falling";
    EXPECT_LT(back, 5.0f);
    // Back short of the brink, not on it: it stays on the ground.
    Run(2.0f);
    EXPECT_TRUE(UprightOnTheGround());
    EXPECT_EQ(bounds->putBacks(), 1);
    EXPECT_LT(car->transform()->position().z, 39.0f);
}

TEST_F(LevelBoundsTest, WallsRoundTheLevelKeepTheCarIn) {
    LevelBounds* bounds = MakeLevel(3.0f, {40.0f, 80.0f});
    ASSERT_NE(SpawnCar({0, 0, -30}), nullptr);
    Run(0.5f);
    driver->acceleration = 1.0f;
    float furthest = -1e9f;
    RunUntil(
        [&] {
            furthest = std::max(furthest, car->transform()->position().z);
            return false;
        },
        12.0f);
    EXPECT_LT(furthest, 40.0f);
    EXPECT_GT(furthest, 35.0f) << "it did reach the wall";
    EXPECT_EQ(bounds->putBacks(), 0);
    EXPECT_GT(car->transform()->position().y, -1.0f);
}

// The level keeps its list of cars between steps: a car that comes later, and one that takes a
// destroyed car's place, are still brought back when they drop out, within a few steps.
TEST_F(LevelBoundsTest, CarsThatComeLaterOrReplaceAGoneOneAreWatchedToo) {
    LevelBounds* bounds = MakeLevel(0.0f, {60.0f, 120.0f});
    bounds->FloorY = -3.0f;
    Run(1.0f);  // the level runs a while with no car in it
    for (int round = 0; round < 2; ++round) {
        if (round == 1) engine::Object::Destroy(car->gameObject());
        ASSERT_NE(SpawnCar({0, 0, -30}), nullptr);
        Run(0.1f);
        // Dropped below the floor at once: it must be seen before it has fallen far.
        car->transform()->SetPosition({0.0f, -4.0f, -30.0f});
        car->RB()->SetPosition({0.0f, -4.0f, -30.0f});
        const float back = RunUntil([&] { return bounds->putBacks() > round; }, 1.0f);
        EXPECT_EQ(bounds->putBacks(), round + 1) << "round " << round;
        EXPECT_LT(back, 0.5f) << "round " << round;
        Run(2.0f);
        EXPECT_TRUE(UprightOnTheGround()) << "round " << round;
    }
}

}  // namespace
}  // namespace vehicletest
