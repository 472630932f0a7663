// A car's driving figures to and from its editable preset, and back to the first ones read.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Spawn.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/garage/CarSetup.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/garage/GarageTestWorld.h"

namespace {

// Takes one hatchback through a full cycle: its figures are read into the preset, edited there,
// written to the car, read again and reverted. Preset and car are separate copies, so an edit
// reaches the car only through an apply, and a revert changes the preset alone. The first read
// also fixes the originals, so it has to come before any apply that changes the car.
TEST(CarSetupPresets, ReadApplyAndRevertTheHatchbacksFigures) {
    garagetest::GarageWorld world;
    engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("car_hatch"));
    ASSERT_NE(go, nullptr);
    auto* car = go->GetComponent<Vexa::CarController>();
    auto* setup = go->AddComponent<CarSetup>();
    world.Frames(1);

    setup->LoadStatsFromCarController();
    EXPECT_EQ(setup->Preset.Weight, 980);
    EXPECT_EQ(setup->Preset.HorsePower, 235);
    EXPECT_EQ(setup->Preset.MaxSpeed, 0);
    EXPECT_FLOAT_EQ(setup->Preset.GearUpTime, 0.3f);
    EXPECT_FLOAT_EQ(setup->Preset.WheelStiffness, 1.0f);
    EXPECT_TRUE(setup->originalSet);

    setup->Preset.Weight = 1200;
    setup->Preset.HorsePower = 400;
    setup->Preset.MaxSpeed = 30;
    // Applied as a multiplier in hundredths: 250 becomes 2.5 on the car, and boost is expected to
    // be switched on with it.
    setup->Preset.BoostPower = 250;
    setup->Preset.WheelStiffness = 0.8f;
    setup->ApplyStatsToCarController();
    EXPECT_FLOAT_EQ(car->RB()->mass(), 1200.0f);
    EXPECT_FLOAT_EQ(car->Engine.MaxMotorTorque, 400.0f);
    EXPECT_FLOAT_EQ(car->Engine.SpeedLimit, 30.0f);
    EXPECT_TRUE(car->Engine.EnableBoost);
    EXPECT_FLOAT_EQ(car->RB_Force_Boost_Mult, 2.5f);
    ASSERT_EQ(car->Wheels.size(), 4u);
    for (const auto& w : car->Wheels) {
        EXPECT_FLOAT_EQ(w->WheelCollider()->forwardFriction.stiffness, 0.8f);
        EXPECT_FLOAT_EQ(w->WheelCollider()->forwardFriction.extremumSlip, 0.2f) << "curve kept";
    }

    // A second read keeps the first figures as the originals; revert keeps the weight.
    setup->LoadStatsFromCarController();
    // The second read saw 400 on the car, yet the revert brings back 235 from the first read.
    // Weight is the exception: it stays at the applied 1200 instead of returning to 980.
    setup->RevertToOriginalStats();
    EXPECT_EQ(setup->Preset.HorsePower, 235);
    EXPECT_EQ(setup->Preset.MaxSpeed, 0);
    EXPECT_FLOAT_EQ(setup->Preset.WheelStiffness, 1.0f);
    EXPECT_EQ(setup->Preset.Weight, 1200);
    EXPECT_FLOAT_EQ(car->Engine.MaxMotorTorque, 400.0f) << "the car changes at the next apply";
}

}  // namespace
