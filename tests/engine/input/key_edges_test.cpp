// Presses and releases from a timeline, seen frame by frame the way game code sees them.
#include <set>
#include <vector>

#include "InputTestSupport.h"
#include "engine/input/InputDevices.h"

namespace engine::test {
namespace {

class KeyEdges : public InputTest {};

TEST_F(KeyEdges, EveryPressIsOneDownFrameAndEveryReleaseOneUpFrame) {
    UseTimeline(R"([
        {"t": 0.5,  "key": "W", "down": true},  {"t": 1.0,    "key": "W", "down": false},
        {"t": 2.0,  "key": "W", "down": true},  {"t": 2.0,    "key": "W", "down": false},
        {"t": 3.01, "key": "W", "down": true},  {"t": 3.02,   "key": "W", "down": false},
        {"t": 3.03, "key": "W", "down": true},  {"t": 3.04,   "key": "W", "down": false},
        {"t": 4.0,  "key": "W", "down": true},  {"t": 4.0625, "key": "W", "down": false},
        {"t": 5.0,  "key": "W", "down": true},  {"t": 5.5,    "key": "W", "down": true},
        {"t": 6.0,  "key": "W", "down": false},
        {"t": 6.5,  "key": "Space", "down": true}, {"t": 7.0, "key": "Space", "down": false}
    ])");

    std::vector<int> downs, ups, anyDowns;
    std::set<int> held;
    for (int f = 0; f < 160; ++f) {
        Frame();
        if (Input::GetKeyDown(KeyCode::W)) downs.push_back(f);
        if (Input::GetKeyUp(KeyCode::W)) ups.push_back(f);
        if (Input::GetKey(KeyCode::W)) held.insert(f);
        if (Input::anyKeyDown()) anyDowns.push_back(f);
        // A frame never reports a press and a release of the same key.
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::W) && Input::GetKeyUp(KeyCode::W)) << f;
    }

    // Frame f runs at f / 16 s. Two taps inside one frame interval (3.0 .. 3.0625) become
    // down, up, down, up in four frames; a press and release at the same instant become a
    // one-frame press; a second "down" while held is no new press.
    EXPECT_EQ(downs, (std::vector<int>{8, 32, 49, 51, 64, 80}));
    EXPECT_EQ(ups, (std::vector<int>{16, 33, 50, 52, 65, 96}));
    std::set<int> expectedHeld;
    for (size_t i = 0; i < downs.size(); ++i)
        for (int f = downs[i]; f < ups[i]; ++f) expectedHeld.insert(f);
    EXPECT_EQ(held, expectedHeld);
    EXPECT_EQ(anyDowns, (std::vector<int>{8, 32, 49, 51, 64, 80, 104}));
}

TEST_F(KeyEdges, KeyNamesFromTheTimelineReachTheirCodes) {
    UseTimeline(R"([
        {"t": 0, "key": "LeftShift", "down": true}, {"t": 0, "key": "rightshift", "down": true},
        {"t": 0, "key": "LeftAlt", "down": true},   {"t": 0, "key": "Keypad8", "down": true},
        {"t": 0, "key": "F2", "down": true},        {"t": 0, "key": "Escape", "down": true}
    ])");
    Frame();
    for (KeyCode k : {KeyCode::LeftShift, KeyCode::RightShift, KeyCode::LeftAlt, KeyCode::Keypad8,
                      KeyCode::F2, KeyCode::Escape}) {
        EXPECT_TRUE(Input::GetKeyDown(k)) << KeyCodeName(k);
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::Keypad2));
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(KeyEdges, MouseButtonsPositionAndMovement) {
    UseMap(R"({"inputs": {"Mouse X": [{"mouse": "x", "sensitivity": 0.1}],
                          "Mouse Y": [{"mouse": "y", "sensitivity": 0.1}]}})");
    UseTimeline(R"([
        {"t": 1.0, "mouse": [100, 50], "buttons": [0]},
        {"t": 1.5, "mouse": [110, 40]},
        {"t": 2.0, "mouse": [110, 40], "buttons": [1]}
    ])");
    int leftDowns = 0, leftUps = 0;
    while (frame_ <= 40) {
        Frame();
        leftDowns += Input::GetMouseButtonDown(0);
        leftUps += Input::GetMouseButtonUp(0);
        if (now() == 1.0f) {
            EXPECT_TRUE(Input::GetMouseButton(0));
            EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
            EXPECT_EQ(Input::mousePosition(), Vec3(100, 50, 0));
        }
        if (now() == 1.5f) {
            // No "buttons": the left button stays held.
            EXPECT_TRUE(Input::GetMouseButton(0));
            EXPECT_EQ(Input::mousePositionDelta(), Vec2(10, -10));
            EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
            EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
        }
        if (now() == 1.5625f) {
            EXPECT_EQ(Input::mousePositionDelta(), Vec2(0, 0));
            EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
        }
        if (now() == 2.0f) {
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
            EXPECT_TRUE(Input::GetMouseButtonDown(1));
        }
    }
    EXPECT_EQ(leftDowns, 1);
    EXPECT_EQ(leftUps, 1);
}

TEST_F(KeyEdges, ControllerButtonHeldOnTwoPadsIsOnePress) {
    InputDevices& d = Input::devices();
    d.SetControllerButton(1, 0, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    d.SetControllerButton(2, 0, true);  // second pad presses the same button
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::JoystickButton0));
    d.SetControllerButton(1, 0, false);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));  // still held on pad 2
    d.DisconnectController(2);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_EQ(Input::controllerCount(), 1);
}

}  // namespace
}  // namespace engine::test
