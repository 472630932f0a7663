// One wheel: brake requests and their ramp, friction from surface and slip, steering, the
// suspension read-out, damage, falling off and coming back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GroundDetection.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"
#include "tests/game/vehicle/TestAccess.h"

namespace vehicletest {
namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::Wheel;
using Vexa::WheelTestAccess;

// Fixture for the tests that need a whole car. ASSERT_NE in SetUp ends the set-up on a failed
// spawn, and gtest then skips the test body, so front and rear are never used as null. Both are
// plain pointers into car->Wheels and own nothing.
class WheelTest : public DrivingRig {
protected:
    void SetUp() override {
        ASSERT_NE(SpawnCar(), nullptr);
        front = car->Wheels[0].Get();
        rear = car->Wheels[2].Get();
    }
    Wheel* front = nullptr;  // steers, does not drive, no hand brake
    Wheel* rear = nullptr;   // drives, hand brake
};

TEST_F(WheelTest, BrakeRequests) {
    struct Case {
        bool driveHandBrake;  // call SetHandBrake (else SetBrakeTorque(0.5))
        bool handBrakeWheel;
        float expected;  // fraction of MaxBrakeTorque
    };
    // The second row is the odd one: SetHandBrake(true) on a wheel without hand brake still writes
    // the request, and writes zero. The service brake rows ignore the flag.
    const Case cases[] = {
        {true, true, 1.0f},
        {true, false, 0.0f},  // releases the service brake of a wheel without hand brake
        {false, true, 0.5f},
        {false, false, 0.5f},
    };
    for (const Case& c : cases) {
        front->HandBrakeWheel = c.handBrakeWheel;
        // A stale request is put in first, so a call that left the field alone would fail in every
        // row, including the one that expects zero.
        front->CurrentBrakeTorque = 123.0f;
        if (c.driveHandBrake)
            front->SetHandBrake(true);
        else
            front->SetBrakeTorque(0.5f);
        EXPECT_FLOAT_EQ(front->CurrentBrakeTorque, front->MaxBrakeTorque * c.expected)
            << c.driveHandBrake << c.handBrakeWheel;
    }
    // The last row leaves half the torque requested and HandBrakeWheel off, so this release has
    // something to clear.
    front->SetHandBrake(false);
    EXPECT_FLOAT_EQ(front->CurrentBrakeTorque, 0.0f);
}

// ApplyBrake closes a share of BrakeSpeed * dt of the gap between the collider's torque and the
// request, here 2 * 0.02 = 0.04 per call. The second call works on the remaining 960 and adds
// 38.4, so the approach slows as it nears the request.
TEST_F(WheelTest, BrakeRampRisesByTheStepShareAndDropsAtOnce) {
    engine::WheelCollider* collider = front->WheelCollider();
    front->BrakeSpeed = 2.0f;
    collider->brakeTorque = 0.0f;
    front->CurrentBrakeTorque = 1000.0f;
    front->ApplyBrake(0.02f);
    EXPECT_FLOAT_EQ(collider->brakeTorque, 40.0f);  // 4 % of the gap
    front->ApplyBrake(0.02f);
    EXPECT_FLOAT_EQ(collider->brakeTorque, 40.0f + 0.04f * 960.0f);
    // The request is now below the applied 78.4, and a falling request is taken over in full
    // without the ramp.
    front->CurrentBrakeTorque = 10.0f;
    front->ApplyBrake(0.02f);
    EXPECT_FLOAT_EQ(collider->brakeTorque, 10.0f);
    // A rate that would overshoot in one step lands on the request.
    front->BrakeSpeed = 100.0f;
    // The share would be 100 * 0.02 = 2, which unclamped would carry the torque from 10 to 990.
    front->CurrentBrakeTorque = 500.0f;
    front->ApplyBrake(0.02f);
    EXPECT_FLOAT_EQ(collider->brakeTorque, 500.0f);
}

TEST_F(WheelTest, SidewaysGripFallsWithForwardSlip) {
    struct Case {
        float forwardSlipNormalized, factor;
    };
    // The factor stays at 1 up to a normalized slip of 1, falls in a straight line to 0.3 at 2 and
    // holds there. Halfway, 1.5 gives 1 - 0.5 * 0.7 = 0.65.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.65f}, {2.0f, 0.3f}, {3.5f, 0.3f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Wheel::SidewaysStiffnessFactor(c.forwardSlipNormalized), c.factor);
        front->GroundStiffness = 0.8f;
        // The slip is set directly, so no physics step is needed and none can overwrite it before
        // ApplyStiffness reads it. At 1.5 the sideways stiffness becomes 0.8 * 0.65 = 0.52 while
        // the forward one keeps the plain ground value.
        WheelTestAccess::SetForwardSlipNormalized(*front, c.forwardSlipNormalized);
        front->ApplyStiffness();
        EXPECT_FLOAT_EQ(front->WheelCollider()->forwardFriction.stiffness, 0.8f);
        EXPECT_FLOAT_EQ(front->WheelCollider()->sidewaysFriction.stiffness, 0.8f * c.factor);
    }
}

TEST_F(WheelTest, SteeringAndDriveOnlyWhereTheWheelTakesThem) {
    struct Case {
        float percent;
        bool steers;
    };
    // Even a tiny share counts as steering, and a negative one turns the wheel the other way: -0.5
    // of 20 degrees gives -10.
    const Case cases[] = {{0.0f, false}, {1e-30f, true}, {-0.5f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        front->SteerPercent = c.percent;
        // A leftover angle of 7 shows that SetSteerAngle leaves a non-steering collider untouched
        // instead of zeroing it.
        front->WheelCollider()->steerAngle = 7.0f;
        EXPECT_EQ(front->IsSteeringWheel(), c.steers) << c.percent;
        front->SetSteerAngle(20.0f);
        EXPECT_FLOAT_EQ(front->WheelCollider()->steerAngle, c.steers ? 20.0f * c.percent : 7.0f);
    }
    front->WheelCollider()->motorTorque = 0.0f;
    front->SetMotorTorque(300.0f);  // not a drive wheel
    EXPECT_FLOAT_EQ(front->WheelCollider()->motorTorque, 0.0f);
    // The second argument forces the torque onto a wheel that does not drive.
    front->SetMotorTorque(300.0f, true);
    EXPECT_FLOAT_EQ(front->WheelCollider()->motorTorque, 300.0f);
    rear->SetMotorTorque(200.0f);
    EXPECT_FLOAT_EQ(rear->WheelCollider()->motorTorque, 200.0f);
}

TEST_F(WheelTest, SuspensionTravelReadOut) {
    engine::WheelCollider* collider = front->WheelCollider();
    collider->suspensionDistance = 0.2f;
    // The read-out is 1 with the wheel at the collider's centre and 0 a full suspensionDistance
    // below it, so 0.05 down out of 0.2 gives 0.75. Heights above the centre clamp to 1.
    const float top = collider->center().y;
    EXPECT_FLOAT_EQ(front->SuspensionPosAt(top), 1.0f);
    EXPECT_FLOAT_EQ(front->SuspensionPosAt(top - 0.2f), 0.0f);
    EXPECT_NEAR(front->SuspensionPosAt(top - 0.05f), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(front->SuspensionPosAt(top + 1.0f), 1.0f);
    // With no travel there is nothing to divide by, and the expected result is a finite 0.
    collider->suspensionDistance = 0.0f;
    EXPECT_FLOAT_EQ(front->SuspensionPosAt(top - 0.1f), 0.0f);
    // Resting on the ground the wheel sits near the spring's target.
    collider->suspensionDistance = 0.2f;
    Run(1.0f);
    EXPECT_NEAR(front->SuspensionPos(), 0.5f, 0.15f);
    EXPECT_TRUE(front->IsGrounded());
}

TEST_F(WheelTest, SurfaceUnderTheTyreSetsTheGrip) {
    auto* ice = engine::GameObject::Create("Ice");
    // The slab is 1 high and centred at -0.499, so its top lies at 0.001, just above y = 0, and
    // the tyres meet it first.
    ice->transform()->SetPosition({0, -0.5f + 0.001f, 0});
    ice->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    ice->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Ice;
    Run(0.5f);
    const float iceGrip =
        Vexa::GroundDetection::GetGroundConfig(Vexa::GroundType::Ice)->WheelStiffness;
    // Guards the test itself: the later comparisons say little unless ice has a clearly low
    // stiffness.
    ASSERT_LT(iceGrip, 0.5f);
    EXPECT_EQ(front->CurrentGroundConfig()->GroundType, Vexa::GroundType::Ice);
    EXPECT_FLOAT_EQ(front->GroundStiffness, iceGrip);
    EXPECT_FLOAT_EQ(front->WheelCollider()->forwardFriction.stiffness, iceGrip);
}

TEST_F(WheelTest, DamageBendsTheModelAndAddsUp) {
    ASSERT_FALSE(front->ViewChilds().empty());
    engine::Transform* mesh = front->ViewChilds()[0].Get();
    const Quat start = mesh->localRotation();
    front->SetDamage(50.0f);  // half the initial health: 2.5 degrees
    EXPECT_NEAR(Quat::Angle(start, mesh->localRotation()), 2.5f, 1e-3f);
    // Damage adds up to 70 of 100 health, and the bend follows the total: 0.7 * 5 degrees = 3.5,
    // measured from the unbent start.
    front->SetDamage(20.0f);
    EXPECT_NEAR(Quat::Angle(start, mesh->localRotation()), 3.5f, 1e-3f);
    EXPECT_FALSE(front->IsDead());
}

TEST_F(WheelTest, DeadWheelFallsOffAndRestoreBringsItBack) {
    Run(0.5f);
    engine::Transform* view = front->WheelView.Get();
    // The mount and the mesh rotation have to be read before the damage, because the view loses
    // its parent when the wheel dies.
    engine::Transform* mount = view->parent();
    engine::Transform* mesh = front->ViewChilds()[0].Get();
    const Quat meshRotation = mesh->localRotation();
    // More than the whole health of 100, so one hit is enough.
    front->SetDamage(150.0f);
    ASSERT_TRUE(front->IsDead());
    EXPECT_FALSE(front->enabled());
    EXPECT_FALSE(front->WheelCollider()->enabled());
    EXPECT_FALSE(front->IsGrounded());
    EXPECT_EQ(view->parent(), nullptr);
    auto* loose = view->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(loose, nullptr);
    EXPECT_FLOAT_EQ(loose->mass(), front->WheelCollider()->mass);
    Run(0.5f);
    EXPECT_LT(view->position().y, 0.5f);  // it fell as a body of its own

    front->RestoreObject();
    Run(0.05f);
    EXPECT_FALSE(front->IsDead());
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(front->WheelCollider()->enabled());
    EXPECT_EQ(view->parent(), mount);
    EXPECT_EQ(view->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    // Restoring also undoes the bend, not just the detachment.
    EXPECT_EQ(mesh->localRotation(), meshRotation);
    Run(0.5f);
    EXPECT_TRUE(front->IsGrounded());
}

TEST_F(WheelTest, ResetClearsTheSlip) {
    Run(0.5f);
    driver->acceleration = 1.0f;
    Run(0.6f);
    // Proves that the slip read-out does leave zero under power, so the zeros checked below are
    // not simply its resting value.
    ASSERT_GT(rear->CurrentForwardSlip(), 0.0f);
    driver->acceleration = 0.0f;
    Run(1.0f);
    // No step runs between the reset and the checks, so fresh wheel contact cannot change the slip
    // in between.
    car->ResetVehicle();
    EXPECT_FLOAT_EQ(rear->CurrentForwardSlip(), 0.0f);
    EXPECT_FLOAT_EQ(rear->CurrentSidewaysSlip(), 0.0f);
    EXPECT_FLOAT_EQ(rear->SlipNormalized(), 0.0f);
}

TEST_F(WheelTest, TyreHeatsSlowlyWhileSlipping) {
    Run(0.5f);
    // A burnout (both pedals, traction control off) spins the driven rear tyres; their
    // temperature climbs at most 0.1 per second.
    car->Steer.TCS = 0.0f;
    driver->acceleration = 1.0f;
    driver->brakeReverse = 1.0f;
    float last = rear->WheelTemperature();
    float biggestStep = 0.0f;
    for (int i = 0; i < 77; ++i) {
        Step();
        // Only rises count: biggestStep starts at zero, so a step in which the tyre cools cannot
        // lower it.
        biggestStep = std::max(biggestStep, rear->WheelTemperature() - last);
        last = rear->WheelTemperature();
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_LE(biggestStep, 0.1f * engine::Time::fixedDeltaTime() + 1e-6f);
    // The limit of about 0.102 fits 77 fixed steps lasting roughly one second at 0.1 per second. A
    // longer fixed step needs a new count or limit.
    EXPECT_LE(last, 0.1f * 1.01f + 1e-3f);
}

// Uses plain TEST with its own Runtime, since the fixture would supply a car. The log capture
// starts before the wheel exists so that it sees the error. After one frame the message must have
// appeared exactly once and the Wheel component must be gone, while its game object can still be
// queried.
TEST(WheelWithoutVehicle, LogsAndRemovesItself) {
    engine::Runtime rt;
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Lonely wheel");
    go->AddComponent<engine::WheelCollider>();
    go->AddComponent<Wheel>();
    rt.Frame(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Wheel] Parents without CarController"), 1);
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);
}

}  // namespace
}  // namespace vehicletest
