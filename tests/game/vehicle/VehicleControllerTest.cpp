// The vehicle base: drift angle, direction, units, bounds, visibility, reset and restore.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderModule.h"
#include "game/damage/VehicleDamageController.h"
#include "game/modes/PlayerCarRaceSetup.h"
#include "game/modes/RaceController.h"
#include "game/modes/WaypointTrigger.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Settings.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::VehicleController;

// The angle is positive to the right and negative to the left, and height plays no part. The cases
// at the threshold are 0.094 m/s, which gives 0, and 0.106 m/s, which gives atan(0.08 / 0.07) =
// 48.81. Negative zero matters because atan2 turns it into -180 for a car going straight back.
TEST(VelocityAngle, SignedFromForwardToTheFlatVelocity) {
    struct Case {
        Vec3 local;
        float angle;
    };
    const Case cases[] = {
        {{0, 0, 5}, 0.0f},           {{3, 0, 0}, 90.0f},    // sliding exactly to the right
        {{-3, 0, 0}, -90.0f},        {{0, 0, -2}, 180.0f},  // straight backwards
        {{-0.0f, 0, -2}, 180.0f},                           // never -180
        {{1, 0, 1}, 45.0f},          {{-1, 0, -1}, -135.0f},
        {{0.05f, 0, 0.08f}, 0.0f},    // below 0.1 m/s: no angle
        {{0, 40, 0.05f}, 0.0f},       // falling straight down has no drift angle
        {{0.08f, 0, 0.07f}, 48.81f},  // just above 0.1 m/s it counts
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VehicleController::VelocityAngleOf(c.local), c.angle, 0.01f)
            << c.local.x << ", " << c.local.y << ", " << c.local.z;
}

class VehicleTest : public DrivingRig {
protected:
    // The base vehicle step only, with the body moving at `velocity` (world).
    void MeasureAt(const Vec3& velocity) {
        car->RB()->SetVelocity(velocity);
        // The qualified name switches off virtual dispatch, so no override from the car runs. No
        // physics step follows either, so the velocity is measured exactly as it was set.
        car->VehicleController::FixedUpdate();
    }
};

TEST_F(VehicleTest, DirectionAndUnits) {
    ASSERT_NE(SpawnCar(), nullptr);
    struct Case {
        Vec3 velocity;
        int direction;
    };
    // Below 1 m/s there is no direction. Above it the sign depends on whether the drift angle is
    // under 90 degrees: {9, 0, 10} is atan(0.9) = 42 degrees off and still forwards, while 90
    // itself is not.
    const Case cases[] = {
        {{0, 0, 0.9f}, 0},                   // below 1 m/s
        {{0, 0, 10}, 1},   {{9, 0, 10}, 1},  // 42 degrees off
        {{10, 0, 0}, -1},                    // exactly 90 degrees counts as backwards
        {{0, 0, -10}, -1},
    };
    for (const Case& c : cases) {
        MeasureAt(c.velocity);
        EXPECT_EQ(car->VehicleDirection(), c.direction) << c.velocity.x << ", " << c.velocity.z;
    }

    MeasureAt({0, 0, 10});
    EXPECT_FLOAT_EQ(car->SpeedInHour(), 36.0f);
    Vexa::GameSettings* settings = Vexa::B::GameSettings();
    // The unit is read when SpeedInHour is called, so the same measured 10 m/s turns from 36 km/h
    // into 22.37 mph without a new step. The settings object is shared, which is why kilometres
    // are put back afterwards.
    settings->EnumMeasurementSystem = Vexa::MeasurementSystem::Mile;
    EXPECT_FLOAT_EQ(car->SpeedInHour(), 22.369363f);
    settings->EnumMeasurementSystem = Vexa::MeasurementSystem::KM;
}

// Two steps are needed: the second moves the 45 degrees of the first into the previous angle
// before it stores its own -45.
TEST_F(VehicleTest, PreviousAngleIsTheLastStepsAngle) {
    ASSERT_NE(SpawnCar(), nullptr);
    MeasureAt({5, 0, 5});
    MeasureAt({-5, 0, 5});
    EXPECT_NEAR(car->PrevVelocityAngle(), 45.0f, 0.01f);
    EXPECT_NEAR(car->VelocityAngle(), -45.0f, 0.01f);
}

TEST_F(VehicleTest, BoundsAreMeasuredUprightAndGiveTheDetectionCollider) {
    // Spawned turned and tilted: the measurement is in the car's own axes all the same.
    ASSERT_NE(SpawnCar({0, 3, 0}, Quat::Euler(10, 70, 0)), nullptr);
    const engine::Bounds& b = car->Bounds();
    // A box along the world axes would not do: at 70 degrees of yaw alone its x size would be
    // about 1.8 * cos 70 + 4.4 * sin 70 = 4.75 and not 1.8.
    EXPECT_NEAR(b.Size().x, 1.8f, 0.1f);
    EXPECT_NEAR(b.Size().z, 4.4f, 0.1f);
    EXPECT_NEAR(car->Size(), b.Size().z, 1e-4f);
    // Measuring must leave the spawn rotation as it was.
    EXPECT_EQ(car->transform()->rotation(), Quat::Euler(10, 70, 0));
    // The collider is a child found by this exact name, on the layer the game settings give for AI
    // detection.
    engine::Transform* detection = car->transform()->Find("Collider for AI detection");
    ASSERT_NE(detection, nullptr);
    EXPECT_EQ(detection->gameObject()->layer(),
              static_cast<int>(Vexa::B::GameSettings()->LayerForAiDetection));
    ASSERT_EQ(car->BaseViews.size(), 1u);
    EXPECT_EQ(car->BaseViews[0]->gameObject()->name, "body");  // the biggest renderer
}

TEST_F(VehicleTest, VisibilityIsCachedForHalfASecond) {
    engine::RenderSurface::SetSize(640, 360);
    // The surface size and the render module are set up before the car and camera, as visibility
    // is judged from a rendered view.
    rt.AddModule(std::make_unique<engine::RenderModule>());
    ASSERT_NE(SpawnCar(), nullptr);
    auto* camGo = engine::GameObject::Create("Camera");
    // Ten units behind the origin with no rotation, so the camera looks along +Z at the car.
    camGo->transform()->SetPosition({0, 2, -10});
    camGo->AddComponent<engine::Camera>();
    Run(0.6f);
    EXPECT_TRUE(car->VehicleIsVisible());
    camGo->transform()->SetRotation(Quat::Euler(0, 180, 0));  // looking away
    Run(0.2f);
    EXPECT_TRUE(car->VehicleIsVisible());  // within 0.5 s: the cached answer
    // Now 0.6 s after the first query but 0.4 s after the second, so reading the cached answer
    // does not extend its life.
    Run(0.4f);
    EXPECT_FALSE(car->VehicleIsVisible());
}

TEST_F(VehicleTest, ResetLiftsUprightKeepsHeadingAndRaisesItsEvents) {
    ASSERT_NE(SpawnCar({4, 0, 7}), nullptr);
    // Longer than the one-second throttle on resets, and time for the car to settle on its wheels.
    Run(1.5f);
    // Body and transform are turned together, so the reset finds the same pose whichever of them
    // it reads. Of this rotation the yaw of 40 must survive and the roll of 170 must go.
    car->RB()->SetRotation(Quat::Euler(0, 40, 170));  // upside down
    car->transform()->SetRotation(Quat::Euler(0, 40, 170));
    car->RB()->SetVelocity({3, 1, 0});
    int before = 0, after = 0;
    car->BeforeResetVehicleAction.Add([&] { ++before; });
    car->AfterResetVehicleAction.Add([&] {
        ++after;
        // Both counters go up once per reset, so they are equal here only if the other handler has
        // already run.
        EXPECT_EQ(before, after);  // the before-event came first
    });
    // Read just before the reset, because the expected place is this one plus 2 units straight up,
    // with no sideways shift.
    const Vec3 position = car->transform()->position();
    car->ResetVehicle();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(car->transform()->position(), position + Vec3(0, 2, 0));
    EXPECT_EQ(car->RB()->position(), position + Vec3(0, 2, 0));
    EXPECT_NEAR(car->transform()->eulerAngles().y, 40.0f, 0.01f);
    EXPECT_EQ(car->transform()->up(), Vec3::Up());
    EXPECT_EQ(car->RB()->velocity(), Vec3());
    // The drivetrain starts afresh too: gear 0 and the engine at its lowest speed, so the car does
    // not drop back with the old gear engaged.
    EXPECT_EQ(car->CurrentGear(), 0);
    EXPECT_FLOAT_EQ(car->EngineRPM(), car->MinRPM());

    // The car throttles resets to one per second.
    car->ResetVehicle();
    EXPECT_EQ(before, 1);
    Run(1.05f);
    car->ResetVehicle();
    EXPECT_EQ(before, 2);
}

TEST_F(VehicleTest, ResetInARaceRespawnsAtTheLastCheckpointWithoutTheAfterEvent) {
    // The race controller registers itself as the instance when it is added, and this is what
    // sends the reset down the race path.
    auto* race = engine::GameObject::Create("Race")->AddComponent<RaceController>();
    ASSERT_EQ(RaceController::Instance.Get(), race);
    ASSERT_NE(SpawnCar(), nullptr);
    auto* checkpointGo = engine::GameObject::Create("Checkpoint");
    checkpointGo->transform()->SetPositionAndRotation({50, 0.5f, 20}, Quat::Euler(0, 90, 0));
    auto* checkpoint = checkpointGo->AddComponent<WaypointTrigger>();
    checkpoint->IsCheckpoint = true;
    auto* setup = car->gameObject()->AddComponent<PlayerCarRaceSetup>();
    // The respawn point is the checkpoint stored here, wherever the car happens to be.
    setup->lastRespawn = checkpoint;
    Run(1.5f);
    int after = 0;
    car->AfterResetVehicleAction.Add([&] { ++after; });
    car->ResetVehicle();
    EXPECT_EQ(after, 0);
    const Vec3 p = car->transform()->position();
    // With a yaw of 90 the checkpoint's forward is world +X and its right is world -Z. The
    // sideways offset, at most 4 units, can therefore show in z alone, and the height stays 0.5
    // without the usual lift of 2.
    EXPECT_NEAR(p.x, 50.0f, 1e-3f);  // moved along the checkpoint's right axis (world -Z) only
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    EXPECT_LE(std::abs(p.z - 20.0f), 4.0f);
    EXPECT_EQ(car->transform()->forward(), Vec3(1, 0, 0));
    // The body must be moved along with the transform; otherwise the two would disagree on the
    // pose at the next physics step.
    EXPECT_EQ(car->RB()->rotation(), car->transform()->rotation());
}

TEST_F(VehicleTest, RestoreIsThrottledUnlessForced) {
    ASSERT_NE(SpawnCar(), nullptr);
    auto* damage = car->GetComponent<Vexa::VehicleDamageController>();
    ASSERT_NE(damage, nullptr);
    int restores = 0;
    damage->OnRestoreAction.Add([&] { ++restores; });
    // Just over the 3 s throttle, so the first restore is due without being forced.
    Run(3.1f);
    car->RestoreVehicle();
    EXPECT_EQ(restores, 1);
    Run(1.0f);
    car->RestoreVehicle();  // within 3 s of the last one
    EXPECT_EQ(restores, 1);
    // Forcing skips the wait, though the last restore was 1 s ago.
    car->RestoreVehicle(true);
    EXPECT_EQ(restores, 2);
}

// A race refuses a restore that is not forced, with an information message and no event, while a
// forced one still goes through. A missing damage controller stops even a forced restore, and this
// is logged as an error.
TEST_F(VehicleTest, RestoreInARaceOrWithoutDamageControllerIsRefusedWithAMessage) {
    ASSERT_NE(SpawnCar(), nullptr);
    Run(3.1f);
    engine::LogCapture log;
    auto* race = engine::GameObject::Create("Race")->AddComponent<RaceController>();
    int restores = 0;
    car->GetComponent<Vexa::VehicleDamageController>()->OnRestoreAction.Add([&] { ++restores; });
    car->RestoreVehicle();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cannot restore car in racing Mode"), 1);
    EXPECT_EQ(restores, 0);
    car->RestoreVehicle(true);
    EXPECT_EQ(restores, 1);
    // The race goes first, so the message that follows can come from the missing component and not
    // from racing mode.
    engine::Object::DestroyImmediate(race->gameObject());

    engine::Object::DestroyImmediate(car->GetComponent<Vexa::VehicleDamageController>());
    car->RestoreVehicle(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "VehicleDamageController component not found"), 1);
}

TEST_F(VehicleTest, CollisionsAreRepublished) {
    ASSERT_NE(SpawnCar(), nullptr);
    auto* wall = engine::GameObject::Create("Wall");
    // The box is 1 deep, so its near face is at z = 5.5, straight ahead of the car.
    wall->transform()->SetPosition({0, 1, 6});
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 2, 1});
    int begins = 0, stays = 0;
    car->CollisionAction.Add([&](VehicleController* v, const engine::Collision&) {
        EXPECT_EQ(v, car);
        ++begins;
    });
    car->CollisionStayAction.Add([&](VehicleController*, const engine::Collision&) { ++stays; });
    Run(0.5f);
    // The throttle is held all the way, which keeps the car pressed against the wall so that stay
    // events follow the first contact. The wait ends at the fourth one or after 5 s.
    driver->acceleration = 1.0f;
    RunUntil([&] { return stays > 3; }, 5.0f);
    EXPECT_GE(begins, 1);
    EXPECT_GT(stays, 3);
}

}  // namespace
}  // namespace vehicletest
