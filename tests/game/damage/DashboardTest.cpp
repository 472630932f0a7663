// The dashboard needles of a driving car, a dead dashboard and a switched-off one.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/damage/DashboardInsideCar.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::DashboardInsideCar;

// A turn of more than 180 degrees can come back as the shorter angle about the opposite axis: 240
// about +z may read as 120 about -z, which gives 360 - 120 = 240 again.
float NeedleDegrees(const engine::Transform* needle) {
    float degrees;
    Vec3 axis;
    needle->localRotation().ToAngleAxis(degrees, axis);
    return axis.z < 0.0f ? 360.0f - degrees : degrees;
}

TEST_F(DrivingRig, DashboardNeedlesFollowTheCarUntilItDies) {
    ASSERT_NE(SpawnCar(), nullptr);
    rt.BeginLoading();
    auto* go = engine::GameObject::Create("Dashboard", car->transform());
    auto* dash = go->AddComponent<DashboardInsideCar>();
    dash->SpeedArrow = engine::GameObject::Create("Speed", go->transform())->transform();
    dash->RPMArrow = engine::GameObject::Create("RPM", go->transform())->transform();
    dash->MaxSpeed = 50.0f;  // m/s
    rt.FinishLoading({go});
    Run(0.5f);
    driver->acceleration = 1.0f;
    Run(3.0f);
    const float speedAngle =
        DashboardInsideCar::NeedleAngle(car->CurrentSpeed(), 50.0f, 30.0f, 240.0f);
    // 60 degrees is about 7 m/s on this dial, (60 - 30) / 210 * 50, so needles resting at the
    // minimum cannot pass as following the car.
    EXPECT_GT(speedAngle, 60.0f);
    EXPECT_NEAR(NeedleDegrees(dash->SpeedArrow.Get()), speedAngle, 1.0f);
    EXPECT_NEAR(NeedleDegrees(dash->RPMArrow.Get()),
                DashboardInsideCar::NeedleAngle(car->EngineRPM(), car->MaxRPM(), 30.0f, 240.0f),
                1.0f);

    dash->Kill();
    // Taken after Kill with the throttle still held: a dead dashboard keeps its last reading.
    const Quat frozen = dash->SpeedArrow->localRotation();
    Run(1.0f);
    EXPECT_EQ(dash->SpeedArrow->localRotation(), frozen);

    // Switching it off returns both needles to the minimum, even though the part is dead.
    dash->SetEnabled(false);
    EXPECT_NEAR(NeedleDegrees(dash->SpeedArrow.Get()), 30.0f, 1e-3f);
    EXPECT_NEAR(NeedleDegrees(dash->RPMArrow.Get()), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace vehicletest
