// The small rigid-body helpers: downforce by speed, a moved centre of mass, a shuttling gate.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/AerodynamicForce.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/MoveRB.h"
#include "game/vehicle/SetCOMRB.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

// Exercises small physics helpers in a stepped scene and reads the result from forces, transforms
// and rigid bodies. Aerodynamic parts are hung under the rig's car, while the centre-of-mass and
// gate tests build bodies of their own. Each component is configured right after AddComponent and
// before the first Step, because set-up happens in that step. Helpers that lack what they need
// must log it and then remove or disable themselves.
class BodyUtilitiesTest : public DrivingRig {};

TEST_F(BodyUtilitiesTest, DownforceGrowsWithSpeedUpToMaxSpeed) {
    ASSERT_NE(SpawnCar(), nullptr);
    auto* part = engine::GameObject::Create("Wing", car->transform());
    // Pitched up by 90 degrees: the part's local down is the car's forward.
    part->transform()->SetLocalRotation(engine::Quat::Euler(-90, 0, 0));
    auto* aero = part->AddComponent<Vexa::AerodynamicForce>();
    Step();
    ASSERT_EQ(aero->Vehicle.Get(), car);
    // The force rises in a straight line to 1000 at speed 100 and then stays flat: 50 gives half,
    // 500, and 150 gives no more than 100 does.
    const struct { float speed, force; } cases[] = {{0, 0}, {50, 500}, {100, 1000}, {150, 1000}};
    for (const auto& c : cases) {
        const Vec3 f = aero->ForceAt(c.speed);
        EXPECT_NEAR(f.Magnitude(), c.force, 1e-2f) << c.speed << " m/s";
        // A zero force has no direction, so the row at rest checks the magnitude only.
        if (c.force > 0) {
            EXPECT_GT(Vec3::Dot(f.Normalized(), car->transform()->forward()), 0.999f);
        }
    }

    engine::LogCapture log;
    aero->MaxSpeed = 0.0f;  // no ramp: full force, said once, never NaN
    EXPECT_NEAR(aero->ForceAt(20.0f).Magnitude(), 1000.0f, 1e-2f);
    EXPECT_EQ(aero->ForceAt(0.0f), Vec3::Zero());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(BodyUtilitiesTest, DownforceActsOnTheCarAndALoneAeroPartRemovesItself) {
    ASSERT_NE(SpawnCar(), nullptr);
    auto* aero = engine::GameObject::Create("Lift", car->transform())
                     ->AddComponent<Vexa::AerodynamicForce>();
    aero->MaxUpForce = 4.0f * 9.81f * car->RB()->mass();  // lifts four times the car's weight
    // The ramp ends at 1 m/s, so the throttle only has to get the car rolling for the full lift to
    // act.
    aero->MaxSpeed = 1.0f;
    driver->acceleration = 1.0f;
    RunUntil([&] { return car->transform()->position().y > 3.0f; }, 3.0f);
    EXPECT_GT(car->transform()->position().y, 3.0f);

    engine::LogCapture log;
    auto* lone = engine::GameObject::Create("Loose wing")->AddComponent<Vexa::AerodynamicForce>();
    // The Ref is taken before the step because the raw pointer must not be used once the component
    // has removed itself.
    engine::Ref<Vexa::AerodynamicForce> ref(lone);
    Step();
    EXPECT_TRUE(log.Contains("VehicleController not found"));
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(BodyUtilitiesTest, CentreOfMassIsSetOrTheHelperRemovesItself) {
    auto* post = engine::GameObject::Create("Bollard");
    post->transform()->SetPosition({0, 0.6f, 5});
    post->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 1.2f, 0.3f});
    auto* rb = post->AddComponent<engine::Rigidbody>();
    post->AddComponent<Vexa::SetCOMRB>()->ComPos = {0, -0.5f, 0};
    engine::LogCapture log;
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Vexa::SetCOMRB>();
    engine::Ref<Vexa::SetCOMRB> bareRef(bare);
    Step();
    EXPECT_EQ(rb->centerOfMass(), Vec3(0, -0.5f, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(bareRef.Get(), nullptr);
}

TEST_F(BodyUtilitiesTest, GateReachesTheEndInOneSecondAndTurnsBack) {
    // At 0.02 s a step, 50 steps make one second; the loop counts below depend on it.
    engine::Time::SetFixedDeltaTime(0.02f);
    for (bool kinematicMove : {false, true}) {
        auto* base = engine::GameObject::Create("Gate base");
        base->transform()->SetPosition({0, 1, 20});
        auto* gate = engine::GameObject::Create("Gate", base->transform());
        gate->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.3f});
        gate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* move = gate->AddComponent<Vexa::MoveRB>();
        move->StartPosition = {0, 0, 0};
        move->EndPosition = {10, 0, 0};
        move->UseRBMovePosition = kinematicMove;
        Step();  // Start: placed at the start
        // The end point is relative to the base: (0, 1, 20) plus (10, 0, 0) gives (10, 1, 20) in
        // the world.
        ASSERT_EQ(move->GlobalEndPosition, Vec3(10, 1, 20));
        for (int i = 0; i < 50; ++i) Step();
        // 10 m in 50 steps is 0.2 m a step, so the tolerance allows one step of lag.
        EXPECT_NEAR(gate->transform()->position().x, 10.0f, 0.21f) << kinematicMove;
        // 26 steps cover about 5.2 m of the way back, which leaves the gate near 5, within two
        // steps.
        for (int i = 0; i < 26; ++i) Step();
        EXPECT_NEAR(gate->transform()->position().x, 5.0f, 0.41f) << kinematicMove;
        EXPECT_EQ(move->TargetPosition, move->GlobalStartPosition);
    }
    engine::LogCapture log;
    auto* loose = engine::GameObject::Create("No body")->AddComponent<Vexa::MoveRB>();
    // Several steps run, yet one error is expected, since the component disables itself at the
    // first.
    Run(0.1f);
    EXPECT_FALSE(loose->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace vehicletest
