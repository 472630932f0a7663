// A sleeping car wakes the step after any of its wheels' settings or its wheels' placing
// changes, not only drive and steer: each field the sleeping check compares, first and last
// of the compared block included, plus the centre and the wheel's local pose kept apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/physics/wheel_test_car.h"

namespace wheeltest {
namespace {

using engine::Quat;
using engine::Vec3;
using engine::WheelCollider;

struct SettingCase {
    const char* name;
    std::function<void(WheelCollider&)> change;
};

class WheelSettingWake : public WheelWorldTest,
                         public ::testing::WithParamInterface<SettingCase> {};

TEST_P(WheelSettingWake, WakesTheStepAfter) {
    Ground();
    Car car = MakeCar();
    bool slept = false;
    for (int i = 0; i < StepsFor(3.0f) && !slept; ++i) {
        Steps(1);
        slept = car.wheels[0]->vehicleAsleep();
    }
    ASSERT_TRUE(slept);
    Steps(StepsFor(0.5f));
    ASSERT_TRUE(car.wheels[0]->vehicleAsleep()) << "woke with nothing changed";
    GetParam().change(*car.wheels[RR]);
    Steps(1);
    EXPECT_FALSE(car.wheels[0]->vehicleAsleep());
    EXPECT_FALSE(car.body->IsSleeping());
}

const SettingCase kSettingCases[] = {
    {"radius", [](WheelCollider& w) { w.radius += 0.01f; }},
    {"mass", [](WheelCollider& w) { w.mass += 1.0f; }},
    {"spring", [](WheelCollider& w) { w.suspensionSpring.spring *= 1.1f; }},
    {"sidewaysStiffness", [](WheelCollider& w) { w.sidewaysFriction.stiffness = 0.5f; }},
    {"brake", [](WheelCollider& w) { w.brakeTorque = 100.0f; }},
    {"steerAngle", [](WheelCollider& w) { w.steerAngle = 1.0f; }},
    {"center", [](WheelCollider& w) { w.SetCenter(w.center() + Vec3(0.0f, 0.02f, 0.0f)); }},
    {"localPosition",
     [](WheelCollider& w) {
         w.transform()->SetLocalPosition(w.transform()->localPosition() + Vec3(0.0f, 0.0f, 0.1f));
     }},
    {"localRotation",
     [](WheelCollider& w) {
         w.transform()->SetLocalRotation(Quat::AngleAxis(5.0f, Vec3::Up()) *
                                         w.transform()->localRotation());
     }},
};

INSTANTIATE_TEST_SUITE_P(Fields, WheelSettingWake, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wheeltest
