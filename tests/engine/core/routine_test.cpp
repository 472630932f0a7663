/*
 * Runs coroutines on a host component and steps the runtime frame by frame to see when each wait
 * ends. The coroutines append to one shared Trace, so the order and number of entries show how far
 * they got, while the handle tells whether they are still alive. StartCoroutine already runs the
 * body up to its first wait, so one entry exists before any frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "test_components.h"

using namespace engine;

namespace {

class Host : public Behaviour {
    ENGINE_TYPE(Host, Behaviour)
};

// Coroutines keep a reference to this, so it has to outlive each one that may still be resumed.
struct Trace {
    std::vector<std::string> steps;
};

Routine Waits(Trace& t, float scaled, float unscaled) {
    t.steps.push_back("begin");
    // The real-time wait comes first, so a frozen game clock can hold back just the second half.
    co_await WaitForSecondsRealtime{unscaled};
    t.steps.push_back("unscaled");
    co_await WaitForSeconds{scaled};
    t.steps.push_back("scaled");
}

Routine Forever(Trace& t) {
    for (;;) {
        t.steps.push_back("tick");
        // Hands control back once per pass; without it the loop would never return to the caller.
        // The routine ends only by being stopped.
        co_await NextFrame{};
    }
}

Routine Child(Trace& t) {
    t.steps.push_back("child");
    co_await NextFrame{};
    co_await NextFrame{};
    t.steps.push_back("child done");
}

Routine Parent(Trace& t) {
    co_await Child(t);
    t.steps.push_back("parent resumed");
}

class RoutineTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the Runtime exists before the object is created
    // and the object before its component is added.
    Runtime rt;
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
    Trace trace;
};

TEST_F(RoutineTest, StartingRunsToTheFirstWait) {
    auto h = host->StartCoroutine(Waits(trace, 1.0f, 1.0f));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, AtTimeScaleZeroUnscaledWaitsFinishAndScaledWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    auto h = host->StartCoroutine(Waits(trace, 0.5f, 0.5f));
    for (int i = 0; i < 60; ++i) rt.Frame(1.0f / 60.0f);  // one second of real time
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "unscaled"}));
    EXPECT_TRUE(h.IsRunning());
    Time::SetTimeScale(1.0f);
    // 25 frames are 0.417 s, short of the 0.5 s wait; the 10 frames after them bring it to 0.583
    // s.
    for (int i = 0; i < 25; ++i) rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace.steps.size(), 2u);  // 0.42 s of game time: still waiting
    for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace.steps.back(), "scaled");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDisablingTheOwnerStopsItsRoutines) {
    auto a = host->StartCoroutine(Forever(trace));
    rt.Frame(0.01f);
    // One tick from the start and one from the frame.
    EXPECT_EQ(trace.steps.size(), 2u);
    go->SetActive(false);
    // Checked without a frame in between: deactivation stops the routine at once.
    EXPECT_FALSE(a.IsRunning());
    go->SetActive(true);
    rt.Frame(0.01f);
    EXPECT_EQ(trace.steps.size(), 2u);  // not resumed by reactivation

    auto b = host->StartCoroutine(Forever(trace));
    host->SetEnabled(false);
    EXPECT_FALSE(b.IsRunning());
    host->SetEnabled(true);
    auto c = host->StartCoroutine(Forever(trace));
    Object::Destroy(go);
    rt.Frame(0.01f);
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto h = host->StartCoroutine(Parent(trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"child"}));
    rt.Frame(0.01f);
    // The first frame moves the child to its second wait. The second frame ends it, and the parent
    // must continue within that same frame.
    rt.Frame(0.01f);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"child", "child done", "parent resumed"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopThroughTheHandle) {
    auto h = host->StartCoroutine(Forever(trace));
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    rt.Frame(0.01f);
    EXPECT_EQ(trace.steps.size(), 1u);
}

// Host has no fields to expose, but it still needs this definition for its registration.
void Host::Reflect(engine::TypeBuilder<Host>&) {}
ENGINE_REGISTER(Host)

}  // namespace
