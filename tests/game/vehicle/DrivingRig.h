#pragma once
// Headless driving rig: the real runtime with the physics module at the game's fixed step, a
// flat asphalt ground, the scene's surface records and the shipped road car template, driven
// by a scripted input record.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/ICarControl.h"

namespace Vexa {
class CarController;
}

namespace vehicletest {

// The input record a test writes; the car reads it like the player's.
class VehicleTestDriver : public engine::Behaviour, public Vexa::ICarControl {
    ENGINE_TYPE(VehicleTestDriver, engine::Behaviour)
    float acceleration = 0.0f;
    float brakeReverse = 0.0f;
    float horizontal = 0.0f;
    float pitch = 0.0f;
    bool handBrake = false;
    bool boost = false;

    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brakeReverse; }
    float Horizontal() const override { return horizontal; }
    float Pitch() const override { return pitch; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return boost; }
};

class DrivingRig : public ::testing::Test {
protected:
    DrivingRig();
    ~DrivingRig() override;

    // Spawns the road car template on the ground and hands it the test driver.
    Vexa::CarController* SpawnCar(engine::Vec3 position = {}, engine::Quat rotation = {});
    // One frame of exactly one physics step.
    void Step();
    // Runs until `until` answers true or `maxSeconds` of game time passed; the seconds run.
    float RunUntil(const std::function<bool()>& until, float maxSeconds);
    void Run(float seconds);

    // Speed along the car's forward axis, m/s.
    float ForwardSpeed() const;
    // Heading of the car about the world up axis, degrees.
    float Heading() const;

    engine::Runtime rt;
    Vexa::CarController* car = nullptr;
    VehicleTestDriver* driver = nullptr;
};

}  // namespace vehicletest
