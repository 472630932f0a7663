// The input module in a real frame loop: a timeline file drives what components see in
// their updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInputBackend.h"

namespace {

// A component records the engine time of each press, release and touch start it sees in Update,
// while a timeline file stands in for real devices. InputModule::Create reads the timeline, the
// Runtime takes over the module, and each Frame call then lets the probe sample Input once. The
// recorded times are compared with those in the timeline. A timeline that can't be loaded must
// give a null module and an error text instead.
class InputProbe : public engine::Behaviour {
    ENGINE_TYPE(InputProbe, engine::Behaviour)
    std::vector<float> spaceDowns, spaceUps, jumpDowns, touchBegins;
    void Update() override {
        using engine::Input;
        if (Input::GetKeyDown(engine::KeyCode::Space)) spaceDowns.push_back(engine::Time::time());
        if (Input::GetKeyUp(engine::KeyCode::Space)) spaceUps.push_back(engine::Time::time());
        if (Input::GetButtonDown("Jump")) jumpDowns.push_back(engine::Time::time());
        for (const auto& t : Input::touches())
            if (t.phase == engine::TouchPhase::Began) touchBegins.push_back(engine::Time::time());
    }
};

void InputProbe::Reflect(engine::TypeBuilder<InputProbe>&) {}

}  // namespace

ENGINE_REGISTER(InputProbe)

namespace engine::test {
namespace {

const std::string kData = CARSANDBOX_TEST_DATA_DIR;

class InputModuleRun : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        // Input is reached through static calls, so its state would otherwise carry over into the
        // next test.
        Input::Reset();
        Log::SetEcho(true);
    }
};

TEST_F(InputModuleRun, TimelineFileDrivesUpdatesOncePerPress) {
    LogCapture log;
    Runtime rt;
    std::string error;
    InputModule::Options options;
    options.timelinePath = kData + "/presses.json";
    auto module = InputModule::Create(options, error);
    ASSERT_NE(module, nullptr) << error;
    // With a timeline path the module runs on the scripted backend and has no SDL one.
    EXPECT_EQ(module->sdl(), nullptr);
    // Fetched before the module is moved into the Runtime; the pointer is used again at the end,
    // while rt still owns the module.
    ScriptedInputBackend* scripted = module->scripted();
    ASSERT_NE(scripted, nullptr);
    rt.AddModule(std::move(module));
    // The bad key name is reported with its index; the rest of the file plays.
    EXPECT_EQ(log.Count(LogLevel::Error, "event 4 "), 1);

    InputProbe* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    // 120 frames of 1/60 s cover two seconds, enough for the last tap at 1.5 s and its release.
    for (int f = 0; f < 120; ++f) rt.Frame(1.0f / 60.0f);

    const float frame = 1.0f / 60.0f;
    ASSERT_EQ(probe->spaceDowns.size(), 2u);
    ASSERT_EQ(probe->spaceUps.size(), 2u);
    // An event shows up on a frame boundary near its time, hence the tolerance of one frame.
    EXPECT_NEAR(probe->spaceDowns[0], 0.5f, frame);
    EXPECT_NEAR(probe->spaceUps[0], 1.0f, frame);
    EXPECT_NEAR(probe->spaceDowns[1], 1.5f, frame);
    // Half a frame is tight enough to tell the release frame from the press frame before it.
    EXPECT_NEAR(probe->spaceUps[1], 1.5f + frame, frame / 2);  // the tap's release frame
    // "Jump" comes from content/input.json, where it is bound to Space.
    EXPECT_EQ(probe->jumpDowns, probe->spaceDowns);
    ASSERT_EQ(probe->touchBegins.size(), 1u);
    // Every event has been played by now, the skipped one not holding up the rest.
    EXPECT_TRUE(scripted->finished());
}

TEST_F(InputModuleRun, MalformedTimelineIsAnErrorForTheHost) {
    LogCapture log;
    std::string error;
    InputModule::Options options;
    options.timelinePath = kData + "/malformed.json";
    // The reason goes both to the caller, through error, and once to the log.
    EXPECT_EQ(InputModule::Create(options, error), nullptr);
    EXPECT_NE(error.find("malformed.json"), std::string::npos) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(log.Count(LogLevel::Error, "malformed.json"), 1);

    options.timelinePath = kData + "/missing.json";
    EXPECT_EQ(InputModule::Create(options, error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
