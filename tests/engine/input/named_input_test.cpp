// Named buttons and axes: unknown names, values set by a timeline, on-screen controls.
#include "InputTestSupport.h"

namespace engine::test {
namespace {

// Buttons and axes are read by name while their values come from mapped keys, timeline events or
// virtual controls. Each test sets up its map or timeline first, then steps frames of 1/16 s and
// reads Input after each one. What a name returns is fixed when the frame is built, so changes
// made between frames show in the next.
class NamedInput : public InputTest {};

TEST_F(NamedInput, UnknownNamesReadAtRestAndWarnOncePerName) {
    UseMap(R"({"inputs": {"Horizontal": [{"negative": "A", "positive": "D"}]}})");
    // Starts after the map is loaded, so only messages from the lookups are counted.
    LogCapture log;
    for (int f = 0; f < 30; ++f) {
        Frame();
        EXPECT_EQ(Input::GetAxis("Steeer"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Steeer"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Jumpp"));
        EXPECT_FALSE(Input::GetButtonDown("Jumpp"));
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    }
    // Two calls per frame over 30 frames give one warning, because GetAxis and GetAxisRaw share
    // the record of names already reported, as do GetButton and GetButtonDown.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Steeer'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Jumpp'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NamedInput, TimelineButtonsPressOnceAndHoldUntilReleased) {
    UseTimeline(R"([
        {"t": 1.0, "button": "HandBrake", "down": true},
        {"t": 2.0, "button": "HandBrake", "down": false},
        {"t": 3.0, "button": "HandBrake", "down": true},
        {"t": 3.0, "button": "HandBrake", "down": false}
    ])");
    LogCapture log;
    int downs = 0, ups = 0, held = 0;
    while (frame_ <= 64) {
        Frame();
        downs += Input::GetButtonDown("HandBrake");
        ups += Input::GetButtonUp("HandBrake");
        held += Input::GetButton("HandBrake");
        // Comparing floats for equality works here because multiples of 1/16 are exact in binary.
        if (now() == 1.0f) {
            EXPECT_TRUE(Input::GetButtonDown("HandBrake"));
        }
        // Press and release share the time 3.0, so the release is put off by one frame, to 3.0625,
        // and the press is not lost.
        if (now() == 3.0625f) {
            EXPECT_TRUE(Input::GetButtonUp("HandBrake"));
        }
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(held, 16 + 1);  // 1.0 .. 1.9375, then the one-frame press at 3.0
    // The timeline's names are known from the first frame, before their first event.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(NamedInput, TimelineAxisCountsAlongsideTheMappedBindings) {
    // Such high rates take the key to its full value within one frame, so GetAxis and GetAxisRaw
    // can be held to the same number.
    UseMap(R"({"inputs": {"Steer": [
        {"negative": "A", "positive": "D", "sensitivity": 1000, "gravity": 1000}]}})");
    UseTimeline(R"([
        {"t": 1.0, "axis": "Steer", "value": 0.5},
        {"t": 1.5, "key": "D", "down": true},
        {"t": 2.0, "key": "D", "down": false},
        {"t": 2.5, "axis": "Steer", "value": -0.25},
        {"t": 3.0, "axis": "Boost", "value": 0.75}
    ])");
    struct Sample {
        // While D is held at 1.5, the key's 1 and the timeline's 0.5 read as 1, not 1.5. When D is
        // released at 2.0 the axis drops back to 0.5, as a timeline value stays until the next
        // event for that axis.
        float t, steer;
    } samples[] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {1.5f, 1.0f}, {2.0f, 0.5f}, {2.5f, -0.25f}};
    for (const Sample& s : samples) {
        RunUntil(s.t);
        EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), s.steer) << "t = " << s.t;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), s.steer) << "t = " << s.t;
    }
    RunUntil(3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Boost"), 0.75f);  // a name only the timeline knows
    EXPECT_TRUE(Input::HasInput("Boost"));
}

TEST_F(NamedInput, VirtualControlsDriveBoundAxesAndButtonsFromTheNextFrame) {
    UseMap(R"({"inputs": {
        "Horizontal": [{"virtual": "<Gamepad>/leftStick/x", "deadZone": 0.1}],
        "Jump": [{"positive": "Space"}, {"virtual": "<Gamepad>/buttonSouth"}]
    }})");
    Frame();
    EXPECT_EQ(Input::GetVirtualControl("<Gamepad>/buttonSouth"), 0.0f);
    Input::SetVirtualControl("<Gamepad>/buttonSouth", 1.0f);
    Input::SetVirtualControl("<Gamepad>/leftStick/x", -0.55f);
    // The control itself reads back at once; only the button bound to it waits for the next frame.
    EXPECT_EQ(Input::GetVirtualControl("<Gamepad>/buttonSouth"), 1.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));  // the frame's state is already built
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // The range outside the dead zone is stretched to 0..1 and the sign kept: (0.55 - 0.1) / (1 -
    // 0.1) = 0.5, so -0.55 reads as -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    // A control that stays at 1 is a held button, not a new press each frame.
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Input::SetVirtualControl("<Gamepad>/buttonSouth", 0.0f);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

}  // namespace
}  // namespace engine::test
