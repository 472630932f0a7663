// The shipped road car's cabin: the in-car camera sits at the driver's eyes inside it, and the
// dashboard's needles follow the car.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "game/damage/DashboardInsideCar.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

class CarInteriorTest : public DrivingRig {};

TEST_F(CarInteriorTest, TheEyesAreInTheCabinAndTheNeedlesFollowTheCar) {
    ASSERT_NE(SpawnCar(), nullptr);
    ASSERT_TRUE(car->FirstPersonCameraPos);
    auto* dash = car->GetComponentInChildren<Vexa::DashboardInsideCar>();
    ASSERT_NE(dash, nullptr);
    ASSERT_TRUE(dash->SpeedArrow);
    ASSERT_TRUE(dash->RPMArrow);

    // Car space: behind the dashboard, above the seat, under the roof (1.42 m), on the left.
    const Vec3 eye = car->transform()->InverseTransformPoint(car->FirstPersonCameraPos->position());
    const Vec3 board = car->transform()->InverseTransformPoint(dash->transform()->position());
    EXPECT_LT(eye.z, board.z - 0.6f);
    EXPECT_GT(eye.y, 1.0f);
    EXPECT_LT(eye.y, 1.3f);
    EXPECT_LT(eye.x, -0.2f);
    // Every wheel is outside the cabin, in front of the firewall or behind the rear bulkhead.
    for (const auto& wheel : car->Wheels) {
        const Vec3 w = car->transform()->InverseTransformPoint(wheel->transform()->position());
        EXPECT_GT(std::abs(w.z), 1.0f);
    }

    auto needle = [](const engine::Ref<engine::Transform>& t) {
        const Vec3 up = t->localRotation() * Vec3::Up();
        return std::atan2(-up.x, up.y) * engine::Mathf::Rad2Deg;
    };
    Run(0.5f);
    const float restSpeed = needle(dash->SpeedArrow), restRevs = needle(dash->RPMArrow);
    driver->acceleration = 1.0f;
    RunUntil([&] { return car->CurrentSpeed() * 3.6f > 80.0f; }, 15.0f);
    EXPECT_GT(std::abs(needle(dash->SpeedArrow) - restSpeed), 30.0f);
    EXPECT_GT(std::abs(needle(dash->RPMArrow) - restRevs), 20.0f);
}

}  // namespace
}  // namespace vehicletest
