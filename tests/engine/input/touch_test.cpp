// Finger phases from a timeline, frame by frame.
#include <string>
#include <vector>

#include "InputTestSupport.h"

namespace engine::test {
namespace {

// Plays touch timelines through Input and compares the touches visible in a frame with a
// written-out expectation. A test hands JSON to UseTimeline, advances with RunUntil and lets
// Describe turn the current touches into one string, so count, order, finger id and phase are
// checked in a single comparison. Steps build on the state left by the previous one, so their
// times must rise.
class TouchPhases : public InputTest {
protected:
    // "id:phase" for every touch of the current frame, in order.
    static std::string Describe() {
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            // Indexed by the numeric phase, so the words must stay in the order of the
            // enumerators. A phase inserted there would print a wrong word or read past the end.
            static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
            if (!out.empty()) out += ' ';
            out += std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)];
        }
        return out;
    }
};

TEST_F(TouchPhases, FingersGoThroughTheirPhasesOneChangePerFrame) {
    UseTimeline(R"([
        {"t": 1.0,  "touch": 0, "phase": "began", "pos": [100, 100]},
        {"t": 1.25, "touch": 1, "phase": "began", "pos": [500, 300]},
        {"t": 1.5,  "touch": 0, "phase": "moved", "pos": [120, 90]},
        {"t": 1.75, "touch": 1, "phase": "canceled"},
        {"t": 2.0,  "touch": 0, "phase": "ended", "pos": [130, 90]},
        {"t": 3.0,  "touch": 2, "phase": "began", "pos": [10, 10]},
        {"t": 3.0,  "touch": 2, "phase": "moved", "pos": [15, 10]},
        {"t": 3.0,  "touch": 2, "phase": "ended", "pos": [20, 10]}
    ])",
                /*mobile=*/true);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::keyboardPresent());

    // These times are multiples of 1/16, which a float holds exactly, so the == checks in the loop
    // do find their rows.
    struct Step {
        float t;
        std::string touches;
    } steps[] = {{0.9375f, ""},
                 {1.0f, "0:began"},
                 {1.0625f, "0:stationary"},
                 {1.25f, "0:stationary 1:began"},
                 {1.5f, "0:moved 1:stationary"},
                 {1.5625f, "0:stationary 1:stationary"},
                 {1.75f, "0:stationary 1:canceled"},
                 {1.8125f, "0:stationary"},
                 {2.0f, "0:ended"},
                 {2.0625f, ""},
                 // Down, moved and up between two frames: a Began frame, then an Ended one.
                 {3.0f, "2:began"},
                 {3.0625f, "2:ended"},
                 {3.125f, ""}};
    for (const Step& s : steps) {
        RunUntil(s.t);
        EXPECT_EQ(Describe(), s.touches) << "t = " << s.t;
        if (s.t == 1.0f) {
            EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 100));
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
        }
        if (s.t == 1.5f) {
            // Delta is new minus old position: (120, 90) - (100, 100) = (20, -10).
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -10));
        }
        if (s.t == 1.5625f) {
            // The finger rests in this frame, so the previous delta must not linger.
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
        }
        if (s.t == 2.0f) {
            // An ended event can carry a position of its own, so the last frame still reports
            // movement: 130 - 120 = 10.
            EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 90));
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
        }
        if (s.t == 3.0f) {
            // Began at x = 10 and moved to 15 share one frame, so the Began touch already shows
            // 15. The end at 20 waits for the next frame, where the delta is 20 - 15 = 5.
            EXPECT_EQ(Input::GetTouch(0).position, Vec2(15, 10));
        }
        if (s.t == 3.0625f) {
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
        }
    }
}

TEST_F(TouchPhases, WithoutMultiTouchASecondFingerIsIgnored) {
    Input::SetMultiTouchEnabled(false);
    UseTimeline(R"([
        {"t": 1.0,  "touch": 0, "phase": "began", "pos": [100, 100]},
        {"t": 1.25, "touch": 1, "phase": "began", "pos": [500, 300]},
        {"t": 1.5,  "touch": 1, "phase": "moved", "pos": [510, 300]},
        {"t": 1.75, "touch": 0, "phase": "ended"},
        {"t": 1.75, "touch": 1, "phase": "ended"},
        {"t": 2.0,  "touch": 1, "phase": "began", "pos": [1, 1]}
    ])");
    // Finger 1 lands while finger 0 is down and is dropped, and its later moved event doesn't
    // start a touch midway. By 2.0 finger 0 has gone, so finger 1 is accepted as the single touch.
    const std::vector<std::pair<float, std::string>> steps = {
        {1.25f, "0:stationary"}, {1.5f, "0:stationary"}, {1.75f, "0:ended"}, {2.0f, "1:began"}};
    for (const auto& [t, touches] : steps) {
        RunUntil(t);
        EXPECT_EQ(Describe(), touches) << "t = " << t;
    }
}

TEST_F(TouchPhases, BadTouchIndexReadsADefaultTouchAndLogsOnce) {
    LogCapture log;
    Frame();
    // No touch exists in this frame, so even index 0 is out of range. Three bad reads must add up
    // to one logged error.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Input::GetTouch(i).fingerId, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetTouch"), 1);
}

}  // namespace
}  // namespace engine::test
