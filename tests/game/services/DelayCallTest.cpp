// Delayed calls run on real time, survive scene loads, skip a target that is gone and take
// their carrier object with them when done.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/DelayCall.h"

namespace {

// Each test steps a hand-driven Runtime through frames of fixed length, so a delay is measured in
// simulated frames and not by waiting. A call is started with a lambda that counts its runs, and
// the returned Ref shows whether the carrier still exists. Time is static state, hence the reset
// on both sides of each test.
class DelayedCalls : public ::testing::Test {
protected:
    DelayedCalls() { engine::Time::Reset(); }
    ~DelayedCalls() override { engine::Time::Reset(); }
    void Run(float seconds, float dt = 0.05f) {
        // The margin absorbs rounding in the summed t: Run(1.0f) makes 20 frames of 0.05 s even if
        // the sum lands just under 1.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }
    engine::Runtime rt;
};

TEST_F(DelayedCalls, FireAfterRealSecondsWhileFrozenAndAcrossASceneLoad) {
    engine::Time::SetTimeScale(0.0f);
    int calls = 0;
    engine::Ref<engine::GameObject> carrier = DelayCall::StartDelayCall(3.0f, [&] { ++calls; });
    Run(1.0f);
    rt.ResetActiveScene("next", 1);
    Run(1.9f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(carrier);
    // 2.9 s have passed by now; this takes the clock to 3.1 s, past the delay.
    Run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Time::time(), 0.0f) << "game time stood still all along";
    Run(0.1f);
    EXPECT_FALSE(carrier) << "the carrier goes once its call has run";
    Run(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCalls, ACallWhoseTargetIsGoneDoesNothing) {
    auto* target = engine::GameObject::Create("Target");
    int calls = 0;
    engine::Ref<engine::GameObject> carrier = DelayCall::StartDelayCall(
        1.0f, [&] { ++calls; }, target);
    engine::Object::Destroy(target);
    Run(1.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(carrier);
}

}  // namespace
