// Reading timeline files: malformed documents are errors for the caller, bad events are
// logged with their index and skipped.
#include <string>

#include "InputTestSupport.h"

namespace engine::test {
namespace {

using Kind = InputTimelineEvent::Kind;

// Runs texts that fail as a whole: empty input, an unclosed array, a top level that is not an
// array, and a number out of range. The error must hold both the reason and the name given to
// Parse.
TEST(TimelineParse, MalformedDocumentsAreReported) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {{"", "not valid JSON"},
                 {"[{\"t\": 1, \"key\": \"W\", \"down\": true}", "not valid JSON"},
                 {"{\"t\": 1, \"key\": \"W\"}", "expected a JSON array"},
                 {"42", "expected a JSON array"},
                 // A number too big for a double is refused, not thrown past the caller.
                 {"[{\"t\": 1e999, \"key\": \"W\", \"down\": true}]", "not valid JSON"}};
    for (const Case& c : cases) {
        InputTimeline timeline;
        std::string error;
        // The last argument only labels the error; the JSON itself comes from the first one.
        EXPECT_FALSE(InputTimeline::Parse(c.text, timeline, error, "run.json")) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("run.json"), std::string::npos) << error;
    }
}

TEST(TimelineParse, MissingFileIsReported) {
    InputTimeline timeline;
    std::string error;
    // Opening the file fails before there is any text to parse, so the message differs from the
    // JSON ones.
    EXPECT_FALSE(InputTimeline::LoadFile("/nonexistent/timeline.json", timeline, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Of the 18 entries only 0, 16 and 17 are good. The rest each break one rule, such as a missing or
// negative time, an unknown key, two kinds in one event or a wrong array length.
TEST(TimelineParse, BadEventsAreLoggedWithTheirIndexAndSkipped) {
    Log::SetEcho(false);
    LogCapture log;
    InputTimeline timeline;
    std::string error;
    const bool ok = InputTimeline::Parse(R"([
        {"t": 0, "key": "W", "down": true},
        {"key": "W", "down": true},
        {"t": -1, "key": "W", "down": true},
        {"t": 1, "key": "Wx", "down": true},
        {"t": 1, "key": "W"},
        {"t": 1, "key": "W", "down": true, "axis": "Steer", "value": 1},
        {"t": 1, "touch": 0, "phase": "pressed", "pos": [1, 2]},
        {"t": 1, "touch": 0, "phase": "began"},
        {"t": 1, "mouse": [1]},
        {"t": 1, "mouse": [1, 2], "buttons": [9]},
        {"t": 1, "accel": [0, 0]},
        5,
        {"t": 1, "axis": "Steer", "value": "full"},
        {"t": 1, "button": "", "down": true},
        {"t": 1},
        {"t": 1, "click": "Canvas/Slider", "at": [1.5, 0.5]},
        {"t": 2, "touch": 0, "phase": "ended"},
        {"t": 3, "click": "Canvas/Slider", "at": [1, 0.25]}
    ])",
                                         timeline, error);
    // Restored before the first ASSERT, which would leave the test early and keep the echo off for
    // later tests.
    Log::SetEcho(true);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(timeline.events().size(), 3u);
    EXPECT_EQ(timeline.events()[0].index, 0);
    // The index is the place in the file, not in the kept list. This touch is valid without "pos"
    // because it ends; entry 7 begins one and is refused for lacking it.
    EXPECT_EQ(timeline.events()[1].index, 16);
    // The upper edge of "at" is included: 1 is kept here, while 1.5 in entry 15 is refused.
    EXPECT_EQ(timeline.events()[2].clickAt.x, 1.0f);
    EXPECT_EQ(timeline.events()[2].clickAt.y, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 15);
    for (int i = 1; i <= 15; ++i) {
        // The space after the number keeps "event 1 " from also matching events 10 to 15.
        EXPECT_EQ(log.Count(LogLevel::Error, "event " + std::to_string(i) + " "), 1) << i;
    }
}

// Equal times must keep file order, since swapping a press and a release at the same instant would
// change the result.
TEST(TimelineParse, EventsAreOrderedByTimeKeepingFileOrderAtEqualTimes) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(InputTimeline::Parse(R"([
        {"t": 2, "key": "W", "down": false},
        {"t": 1, "key": "W", "down": true},
        {"t": 1, "accel": [0, -1, 0], "_note": "upright"},
        {"t": 1, "button": "Fire1", "down": true},
        {"t": 0.5, "mouse": [3, 4]}
    ])",
                                     timeline, error));
    ASSERT_EQ(timeline.events().size(), 5u);
    // File indices sorted by time: 4 at 0.5 s, then 1, 2 and 3 at 1 s in file order, then 0 at 2
    // s.
    const int order[] = {4, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(timeline.events()[i].index, order[i]);
    EXPECT_EQ(timeline.events()[2].kind, Kind::Accel);
    // The extra "_note" field does not make the event a bad one.
    EXPECT_EQ(timeline.events()[2].acceleration, Vec3(0, -1, 0));
    EXPECT_TRUE(timeline.HasAcceleration());
    EXPECT_FALSE(timeline.HasTouch());
}

}  // namespace
}  // namespace engine::test
