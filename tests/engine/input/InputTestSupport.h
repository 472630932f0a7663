#pragma once
// Shared set-up for the input tests: a clean Input with a map and a timeline given as JSON,
// and a frame clock that steps game time in exact binary fractions.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputMap.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInputBackend.h"

namespace engine::test {

class InputTest : public ::testing::Test {
protected:
    // 1/16 s frames: every multiple is exact in float, so values at given times are exact.
    static constexpr float kDt = 0.0625f;

    void SetUp() override {
        Log::SetEcho(false);
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Log::SetEcho(true);
    }

    void UseMap(std::string_view json) {
        InputMap map;
        std::string error;
        ASSERT_TRUE(InputMap::Parse(json, map, error)) << error;
        Input::SetMap(std::move(map));
    }

    void UseTimeline(std::string_view json, bool mobile = false) {
        InputTimeline timeline;
        std::string error;
        ASSERT_TRUE(InputTimeline::Parse(json, timeline, error)) << error;
        Input::AddBackend(std::make_unique<ScriptedInputBackend>(std::move(timeline), mobile));
    }

    // Runs the next frame; its game time is frame * kDt (the first frame is at t = 0).
    void Frame() {
        Input::BeginFrame(static_cast<float>(frame_) * kDt, kDt);
        ++frame_;
    }
    // Runs frames until the one at game time `t` has run.
    void RunUntil(float t) {
        while (static_cast<float>(frame_) * kDt <= t + 1e-6f) Frame();
    }
    float now() const { return static_cast<float>(frame_ - 1) * kDt; }

    int frame_ = 0;
};

}  // namespace engine::test
