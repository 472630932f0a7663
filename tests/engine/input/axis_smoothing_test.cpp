// Key-driven axes: rise at sensitivity, fall at gravity, snap on reversal; raw is immediate.
#include <vector>

#include "InputTestSupport.h"

namespace engine::test {
namespace {

// Drives two axes with the same keys and rates that differ only in the snap option, so a
// difference between them comes from snapping. Key events come from a timeline, and values are
// read after the frame at the given time has run.
class AxisSmoothing : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        UseMap(R"({"inputs": {
            "Snap":   [{"negative": "A", "positive": "D", "sensitivity": 2, "gravity": 4, "snap": true}],
            "NoSnap": [{"negative": "A", "positive": "D", "sensitivity": 2, "gravity": 4}]
        }})");
    }

    struct Sample {
        float t;
        float snap;
        float noSnap;
        float raw;
    };
    // Runs to each sample time in turn and checks the values there.
    void Expect(const std::vector<Sample>& samples) {
        // Samples must be in ascending time, because RunUntil can only move forward; an earlier
        // time would read the current frame again.
        for (const Sample& s : samples) {
            RunUntil(s.t);
            EXPECT_FLOAT_EQ(Input::GetAxis("Snap"), s.snap) << "t = " << s.t;
            EXPECT_FLOAT_EQ(Input::GetAxis("NoSnap"), s.noSnap) << "t = " << s.t;
            EXPECT_FLOAT_EQ(Input::GetAxisRaw("Snap"), s.raw) << "t = " << s.t;
        }
    }
};

TEST_F(AxisSmoothing, RisesAtSensitivityAndFallsAtGravity) {
    UseTimeline(R"([{"t": 1.0, "key": "D", "down": true}, {"t": 2.0, "key": "D", "down": false}])");
    // 2 units/s up means 0.125 per 1/16 s frame, counting the press frame; 4 units/s down.
    Expect({{0.9375f, 0.0f, 0.0f, 0.0f},
            {1.0f, 0.125f, 0.125f, 1.0f},
            {1.25f, 0.625f, 0.625f, 1.0f},
            {1.4375f, 1.0f, 1.0f, 1.0f},
            {1.9375f, 1.0f, 1.0f, 1.0f},
            {2.0f, 0.75f, 0.75f, 0.0f},
            {2.125f, 0.25f, 0.25f, 0.0f},
            {2.1875f, 0.0f, 0.0f, 0.0f},
            {3.0f, 0.0f, 0.0f, 0.0f}});
}

TEST_F(AxisSmoothing, ReversalSnapsToZeroOnlyWithSnap) {
    UseTimeline(R"([
        {"t": 1.0,  "key": "D", "down": true},
        {"t": 1.25, "key": "D", "down": false}, {"t": 1.25, "key": "A", "down": true},
        {"t": 2.0,  "key": "A", "down": false}
    ])");
    // Four frames from 1.0 to 1.1875 give 4 * 0.125 = 0.5. At 1.25 the snapping axis drops to 0
    // and takes one step to -0.125, while the other goes from 0.5 to 0.375. Four more frames
    // subtract 0.5 from each. The release at 2.0 then moves both back by 0.25.
    Expect({{1.1875f, 0.5f, 0.5f, 1.0f},
            // Reversal frame: snap restarts from 0; without snap the value keeps moving at
            // sensitivity through 0.
            {1.25f, -0.125f, 0.375f, -1.0f},
            {1.5f, -0.625f, -0.125f, -1.0f},
            {1.9375f, -1.0f, -1.0f, -1.0f},
            {2.0f, -0.75f, -0.75f, 0.0f}});
}

TEST_F(AxisSmoothing, BothKeysHeldFallBackAtGravity) {
    UseTimeline(R"([{"t": 1.0, "key": "D", "down": true}, {"t": 1.5, "key": "A", "down": true}])");
    // Opposite keys cancel to a raw value of 0, which counts as no input: the axis falls by 4 / 16
    // = 0.25 per frame and reaches 0 at 1.75.
    Expect({{1.4375f, 1.0f, 1.0f, 1.0f}, {1.5f, 0.75f, 0.75f, 0.0f}, {1.75f, 0.0f, 0.0f, 0.0f}});
}

TEST_F(AxisSmoothing, StrongestBindingWinsAndInvertFlips) {
    // Replaces the map from SetUp. A rate of 1000 moves 62.5 per frame, so key bindings reach full
    // value in a single frame and smoothing plays no part.
    UseMap(R"({"inputs": {"Mixed": [
        {"negative": "A", "positive": "D", "sensitivity": 1000, "gravity": 1000},
        {"positive": "Q", "sensitivity": 1000, "gravity": 1000, "invert": true},
        {"virtual": "<Gamepad>/leftStick/x"}
    ]}})");
    Input::SetVirtualControl("<Gamepad>/leftStick/x", 0.4f);
    Frame();
    // Both key bindings rest at 0, so the analog 0.4 is the strongest.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mixed"), 0.4f);
    Input::devices().SetKey(KeyCode::Q, true);
    Frame();
    // Strength is judged by magnitude: the inverted key gives -1, which beats 0.4 although it is
    // the smaller number.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mixed"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mixed"), -1.0f);
}

}  // namespace
}  // namespace engine::test
