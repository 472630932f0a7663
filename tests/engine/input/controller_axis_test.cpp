// Controller sticks and triggers through named axes: dead zone, invert, sensitivity, and
// analog values pressing named buttons.
#include "InputTestSupport.h"
#include "engine/input/InputDevices.h"
#include "engine/input/NamedInputs.h"

namespace engine::test {
namespace {

// Writes raw controller values straight into the device state and reads them back through named
// axes. Each write needs a frame before the axes are read.
class ControllerAxes : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        UseMap(R"({"inputs": {
            "Steer":    [{"controllerAxis": "leftx", "deadZone": 0.2}],
            "SteerInv": [{"controllerAxis": "leftx", "deadZone": 0.2, "invert": true}],
            "Pitch":    [{"controllerAxis": "lefty"}],
            "Throttle": [{"controllerAxis": "righttrigger", "deadZone": 0.0, "sensitivity": 0.5}]
        }})");
    }
    void SetStick(float x) {
        Input::devices().SetControllerAxis(1, engine::ControllerAxis::LeftX, x);
        Frame();
    }
};

TEST_F(ControllerAxes, DeadZoneRescalesAndInvertFlips) {
    // Outside the dead zone the rest of the travel is stretched to the full range: (0.6 - 0.2) /
    // (1 - 0.2) = 0.5 and (0.36 - 0.2) / 0.8 = 0.2. A stick exactly at 0.2 still reads 0, so the
    // output starts without a jump.
    struct Case {
        float stick, expected;
    } cases[] = {{0.0f, 0.0f},   {0.1f, 0.0f}, {0.2f, 0.0f},   {-0.2f, 0.0f}, {0.6f, 0.5f},
                 {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {0.36f, 0.2f}};
    for (const Case& c : cases) {
        SetStick(c.stick);
        EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), c.expected) << "stick " << c.stick;
        // Analog axes are not smoothed: raw reads the same.
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), c.expected) << "stick " << c.stick;
        EXPECT_FLOAT_EQ(Input::GetAxis("SteerInv"), -c.expected) << "stick " << c.stick;
    }
}

TEST_F(ControllerAxes, DefaultDeadZoneAndStrongestOfSeveralPads) {
    InputDevices& d = Input::devices();
    d.SetControllerAxis(1, engine::ControllerAxis::LeftY, 0.1f);  // inside the 0.19 default
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), 0.0f);
    // The second pad wins by magnitude, with its sign kept.
    d.SetControllerAxis(2, engine::ControllerAxis::LeftY, -1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), -1.0f);
    // Disconnecting must drop the held -1. What remains is the first pad's 0.1, which the dead
    // zone turns into 0.
    d.DisconnectController(2);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), 0.0f);
}

TEST_F(ControllerAxes, TriggerPressesItsButtonAtThePressPoint) {
    InputDevices& d = Input::devices();
    int downs = 0, ups = 0;
    // The trigger is pressed, let go and pressed again, and the sweep ends while held, which makes
    // two presses but one release.
    for (float v : {0.0f, 0.8f, 0.99f, 1.0f, 0.99f, 0.5f, 0.4f, 0.0f, 1.0f}) {
        d.SetControllerAxis(1, engine::ControllerAxis::RightTrigger, v);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), v * 0.5f);
        // The button compares the value after sensitivity, not the raw trigger: full travel
        // reaches just 0.5 here.
        EXPECT_EQ(Input::GetButton("Throttle"), v * 0.5f >= NamedInputs::kPressPoint) << v;
        downs += Input::GetButtonDown("Throttle");
        ups += Input::GetButtonUp("Throttle");
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace engine::test
