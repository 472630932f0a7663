/*
 * Drives the rig's car through a full-throttle run, a straight stop and a handbrake turn, and
 * prints how it behaves as tables for tuning. In each test the car is spawned and left to settle,
 * then the inputs in driver are set and Step moves the simulation on by one fixed step at a time.
 * Apart from the spawn nothing is asserted, so a change in handling shows in the printed numbers
 * and not as a failed test.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {

TEST_F(DrivingRig, TuneAcceleration) {
    ASSERT_NE(SpawnCar({0, 0, -9500}), nullptr);
    Run(1.0f);
    printf("rest: y=%.3f speed=%.3f grounded=%d rpm=%.0f gear=%d\n", car->transform()->position().y,
           car->CurrentSpeed(), car->VehicleIsGrounded(), car->EngineRPM(), car->CurrentGear());
    driver->acceleration = 1.0f;
    // t100 stays -1 until the speed first reaches 100 km/h (27.8 m/s); later steps then leave it
    // alone. A printed -1.00 means the run never got there.
    float t = 0, t100 = -1;
    // 9240 steps, with a table row at every 385th. t adds up the real step length, so the printed
    // times do not depend on the 77.
    for (int i = 0; i < 120 * 77; ++i) {
        Step();
        t += engine::Time::fixedDeltaTime();
        if (t100 < 0 && car->CurrentSpeed() * 3.6f >= 100.0f) t100 = t;
        if (i % (77*5) == 0)
            printf("t=%5.2f v=%6.1f km/h gear=%d rpm=%5.0f accel=%.2f tcs=%.2f slip=%.2f/%.2f\n", t,
                   car->CurrentSpeed() * 3.6f, car->CurrentGear(), car->EngineRPM(),
                   car->CurrentAcceleration(), car->TCSMultiplayer(),
                   car->Wheels[2]->ForwardSlipNormalized(), car->Wheels[0]->ForwardSlipNormalized());
    }
    printf("0-100: %.2f s, top %.1f km/h\n", t100, car->CurrentSpeed() * 3.6f);
}

}  // namespace vehicletest

namespace vehicletest {

TEST_F(DrivingRig, TuneBraking) {
    ASSERT_NE(SpawnCar(), nullptr);
    Run(0.5f);
    driver->acceleration = 1.0f;
    RunUntil([&] { return car->CurrentSpeed() * 3.6f >= 100.0f; }, 20.0f);
    driver->acceleration = 0.0f;
    driver->brakeReverse = 1.0f;
    // Taken before the first braking step. The distance printed at the end is the straight line
    // from here, not the length of the path.
    const engine::Vec3 start = car->transform()->position();
    const float heading = Heading();
    float t = 0;
    float maxYaw = 0;
    // Ends at 0.3 m/s and not at a full stop, or after 616 steps if the car never gets that slow.
    for (int i = 0; i < 77 * 8 && car->CurrentSpeed() > 0.3f; ++i) {
        Step();
        t += engine::Time::fixedDeltaTime();
        maxYaw = std::max(maxYaw, std::abs(Heading() - heading));
        if (i % 8 == 0)
            printf("t=%.2f v=%5.1f gear=%d abs=%d brakeF=%.0f brakeR=%.0f slipF=%.2f slipR=%.2f va=%.1f\n", t,
                   car->CurrentSpeed() * 3.6f, car->CurrentGear(), car->ABSIsActive(),
                   car->Wheels[0]->WheelCollider()->brakeTorque, car->Wheels[2]->WheelCollider()->brakeTorque,
                   car->Wheels[0]->ForwardSlipNormalized(), car->Wheels[2]->ForwardSlipNormalized(),
                   car->VelocityAngle());
    }
    printf("stop: %.2f m in %.2f s, yaw %.2f deg\n", engine::Vec3::Distance(start, car->transform()->position()), t, maxYaw);
}

TEST_F(DrivingRig, TuneHandbrake) {
    ASSERT_NE(SpawnCar(), nullptr);
    Run(0.5f);
    driver->acceleration = 1.0f;
    RunUntil([&] { return car->CurrentSpeed() * 3.6f >= 60.0f; }, 20.0f);
    driver->acceleration = 0.0f;
    driver->handBrake = true;
    driver->horizontal = 1.0f;
    const float heading = Heading();
    float t = 0, maxVA = 0;
    for (int i = 0; i < 77 * 4; ++i) {
        Step();
        t += engine::Time::fixedDeltaTime();
        // The angle is signed, so its size is compared: a slide of -40 degrees counts as 40.
        maxVA = std::max(maxVA, std::abs(car->VelocityAngle()));
        if (i % 8 == 0)
            printf("t=%.2f v=%5.1f va=%6.1f yaw=%6.1f steer=%5.1f yawrate=%.2f slipR=%.2f sideR=%.2f\n", t,
                   car->CurrentSpeed() * 3.6f, car->VelocityAngle(), Heading() - heading, car->CurrentSteerAngle,
                   car->RB()->angularVelocity().y, car->Wheels[2]->ForwardSlipNormalized(),
                   car->Wheels[2]->SidewaysSlipNormalized());
    }
    printf("max velocity angle %.1f\n", maxVA);
}

}  // namespace vehicletest
