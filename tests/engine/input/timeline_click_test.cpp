// Timelines play on real time (a frozen game still gets its keys) and their clicks press and
// release the pointer at the place the locator gives, a frame apart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInputBackend.h"

namespace engine::test {
namespace {

// Builds a scripted backend from JSON text. A parse error is recorded as a test failure but does
// not stop the test. The locator stands in for a real scene: it knows one path and shifts x by
// at.x - 0.5, so a click in the middle (0.5) lands on (100, 50).
std::unique_ptr<ScriptedInputBackend> Timeline(const char* json, bool mobile) {
    InputTimeline timeline;
    std::string error;
    EXPECT_TRUE(InputTimeline::Parse(json, timeline, error)) << error;
    auto backend = std::make_unique<ScriptedInputBackend>(std::move(timeline), mobile);
    backend->SetClickLocator(
        [](const std::string& path, Vec2 at, std::string& why) -> std::optional<Vec2> {
            if (path == "Canvas/Button") return Vec2(100.0f + at.x - 0.5f, 50.0f);
            // This text ends up in the backend's warning, which the click test matches word for
            // word.
            why = "names nothing";
            return std::nullopt;
        });
    return backend;
}

class TimelineClicks : public ::testing::Test {
protected:
    // Time and Input are static state shared by all tests in the process, so both are cleared
    // before the module is added, and again in the destructor.
    TimelineClicks() {
        Log::SetEcho(false);
        Time::Reset();
        Input::Reset();
        rt.AddModule(std::make_unique<InputModule>());
    }
    ~TimelineClicks() override {
        Input::Reset();
        Time::Reset();
        Log::SetEcho(true);
    }
    Runtime rt;
};

TEST_F(TimelineClicks, KeysArriveOnRealTimeWhileTheGameIsFrozen) {
    Input::AddBackend(Timeline(R"([{"t": 0.5, "key": "P", "down": true}])", false));
    Time::SetTimeScale(0.0f);
    // 29 frames of 1/60 s reach about 0.483 s, just short of the event at 0.5 s; the 30th frame
    // reaches it.
    for (int f = 0; f < 29; ++f) rt.Frame(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
    rt.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    // Scaled time has not moved, so the key can only have come by real time.
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST(TimelineClick, PressesAndReleasesAFrameApartWhereTheObjectIs) {
    // Both passes build their own Runtime and reset the statics, so the desktop run leaves no
    // pointer state for the mobile one.
    for (bool mobile : {false, true}) {
        Time::Reset();
        Input::Reset();
        Runtime rt;
        rt.AddModule(std::make_unique<InputModule>());
        LogCapture log;
        // Input takes ownership; the raw pointer is only for asking finished() before the reset
        // below.
        auto* backend = static_cast<ScriptedInputBackend*>(Input::AddBackend(Timeline(
            R"([{"t": 0.1, "click": "Canvas/Missing"}, {"t": 0.1, "click": "Canvas/Button"}])",
            mobile)));
        // Four frames end at 0.08 s, before the clicks at 0.1 s.
        for (int f = 0; f < 4; ++f) rt.Frame(0.02f);
        EXPECT_FALSE(Input::GetMouseButton(0));
        rt.Frame(0.02f);  // t = 0.1
        // A click that cannot be placed costs one warning and does not hold back the next event at
        // the same time.
        EXPECT_EQ(log.Count(LogLevel::Warning, "event 0 click \"Canvas/Missing\" names nothing"), 1)
            << mobile;
        if (mobile) {
            ASSERT_EQ(Input::touches().size(), 1u);
            EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
            EXPECT_EQ(Input::touches()[0].position, Vec2(100.0f, 50.0f));
            EXPECT_FALSE(Input::GetMouseButton(0));
        } else {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
            EXPECT_EQ(Input::mousePosition(), Vec3(100.0f, 50.0f, 0.0f));
        }
        // The timeline has no release event: the backend adds it one frame after the press, and
        // finished() is expected once that is delivered.
        rt.Frame(0.02f);
        if (mobile) {
            // An ended touch stays listed for the frame that reports its end.
            ASSERT_EQ(Input::touches().size(), 1u);
            EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
        } else {
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
        }
        EXPECT_TRUE(backend->finished());
        Input::Reset();
    }
    Time::Reset();
}

}  // namespace
}  // namespace engine::test
