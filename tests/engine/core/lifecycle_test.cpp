/*
 * Drives small object trees through the engine and checks which lifecycle events happen and in
 * what order. Recorder components write entries such as "A.Awake" to a shared journal, and a test
 * alternates between acting on objects, running frames by hand with rt.Frame(dt) and draining the
 * journal with Take(). Creation, activation and destruction are covered first, then the clock,
 * searches by hierarchy and scene resets. The last part adds a component that counts its children
 * inside Awake, to show that a tree is complete before its first creation step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "test_components.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;
using nlohmann::json;

namespace {

// The journal is shared by the whole program, so SetUp empties it and no test sees entries left by
// another. gtest builds a new fixture for each test, which gives each one its own runtime,
// constructed before SetUp runs.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

// Copies the journal before clearing it, so each call returns just the events since the previous
// Take() or clear. Calling it without using the result discards setup noise.
std::vector<std::string> Take() {
    auto j = Journal();
    Journal().clear();
    return j;
}

TEST_F(LifecycleTest, SceneIsWholeBeforeAnyCreationStepAndStartPrecedesFirstUpdate) {
    json scene = json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "EarlyRecorder"}],
         "children": [{"name": "C", "active": false, "components": [{"type": "Recorder"}]}]}
    ]})");
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "test"));
    // Creation steps run after every object exists, per object in hierarchy order; the
    // inactive child is not woken.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    rt.Frame(0.01f);  // shorter than a fixed step: no physics step this frame
    // B carries the EarlyRecorder, so its steps come ahead of A's here even though A was created
    // and woken first. Both Starts come before either Update, and C, being inactive, adds nothing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Start", "A.Start", "B.Update", "A.Update",
                                                "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, SpawnRunsCreationStepsInsideTheCallAndFirstFrameStepWaitsForActivation) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    GameObject* copy = Instantiate(a, Vec3(1, 2, 3), Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "A(Clone)");
    EXPECT_EQ(Take(), (std::vector<std::string>{"A(Clone).Awake", "A(Clone).OnEnable"}));

    // The copy is switched off before it has had a frame, so its Start is still pending.
    copy->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A(Clone).OnDisable"}));
    rt.Frame(0.01f);
    auto frame = Take();
    // The original A is active and records its own events in this frame, so the test counts one
    // entry instead of comparing the whole list.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "A(Clone).Start"), 0);
    copy->SetActive(true);
    rt.Frame(0.01f);
    frame = Take();
    // OnEnable is recorded inside SetActive(true), before the frame runs, which makes it the first
    // entry. The postponed Start then follows in that frame.
    EXPECT_EQ(frame.front(), "A(Clone).OnEnable");
    EXPECT_NE(std::find(frame.begin(), frame.end(), "A(Clone).Start"), frame.end());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndDisabledBehavioursGetNoUpdates) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    rt.Frame(0.01f);
    Take();
    parent->SetActive(false);
    // Only the parent's own flag changed. The child keeps activeSelf true, yet counts as inactive
    // because an ancestor is off.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    rt.Frame(0.01f);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    r->SetEnabled(false);
    // Reactivating the parent enables the child's recorder, and SetEnabled(false) then disables
    // it, so both events appear without a frame in between.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable", "C.OnDisable"}));
    rt.Frame(0.01f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadNull) {
    GameObject* go = GameObject::Create("D");
    GameObject* child = GameObject::Create("Kid", go->transform());
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> handle(go);
    Ref<Recorder> compHandle(r);
    Ref<GameObject> childHandle(child);
    // Being static, this vector is destroyed at program exit, long after this test's runtime, so
    // the Ref in it outlives both the object and the runtime.
    static std::vector<Ref<GameObject>> outlivesTheScene;
    outlivesTheScene.push_back(handle);
    rt.Frame(0.01f);
    Take();

    Object::Destroy(go);
    EXPECT_TRUE(handle);  // still there until the frame ends
    rt.Frame(0.001f);     // too short for a physics step
    auto frame = Take();
    // The object still gets its full update pass in the frame after Destroy, with the teardown
    // events last. Kid has no recorder, so its end shows only through childHandle.
    EXPECT_EQ(frame,
              (std::vector<std::string>{"D.Update", "D.LateUpdate", "D.OnDisable", "D.OnDestroy"}));
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(compHandle == nullptr);
    EXPECT_TRUE(childHandle == nullptr);
    EXPECT_TRUE(outlivesTheScene.back() == nullptr);
    rt.Frame(0.01f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("Later");
    Ref<GameObject> h(go);
    Object::Destroy(go, 0.5f);
    for (int i = 0; i < 20; ++i) rt.Frame(0.02f);  // 0.4 s
    EXPECT_TRUE(h);
    // Six more frames bring the total to 26 * 0.02 = 0.52 s, past the 0.5 s delay. Stopping at 0.4
    // s and 0.52 s keeps rounding of the summed steps from deciding the result.
    for (int i = 0; i < 6; ++i) rt.Frame(0.02f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ExecutionOrderAndFixedStepsFollowTheClock) {
    GameObject* go = GameObject::Create("X");
    // The late recorder is added first, so the order expected below can't come from the order of
    // adding.
    go->AddComponent<Recorder>()->label = "late";
    go->AddComponent<coretest::EarlyRecorder>()->label = "early";
    Take();
    // 0.03 s holds two whole steps (0.026 s) and leaves 0.004 s, too little for a third.
    rt.Frame(0.03f);  // two fixed steps of 0.013 s
    auto frame = Take();
    std::vector<std::string> fixed;
    for (auto& s : frame)
        if (s.find("FixedUpdate") != std::string::npos) fixed.push_back(s);
    EXPECT_EQ(fixed, (std::vector<std::string>{"early.FixedUpdate", "late.FixedUpdate",
                                               "early.FixedUpdate", "late.FixedUpdate"}));
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 even a frame of half a second must not add a fixed step.
    rt.Frame(0.5f);
    for (auto& s : Take()) EXPECT_EQ(s.find("FixedUpdate"), std::string::npos) << s;
}

TEST_F(LifecycleTest, FindOrderIsHierarchyOrderAndInactiveObjectsAreOptIn) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* a2 = GameObject::Create("a2", a->transform());
    // Recorders are added in nearly the reverse of hierarchy order, so a search that followed
    // creation order would fail below.
    for (GameObject* g : {b, a2, a1, a}) g->AddComponent<Recorder>();
    a2->SetActive(false);
    auto names = [](const std::vector<Recorder*>& v) {
        std::vector<std::string> n;
        for (auto* r : v) n.push_back(r->gameObject()->name);
        return n;
    };
    EXPECT_EQ(names(FindObjectsOfType<Recorder>()), (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(names(FindObjectsOfType<Recorder>(true)),
              (std::vector<std::string>{"a", "a1", "a2", "b"}));
    // Both searches start at the object itself, so a and a2 find their own recorder first.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>()->gameObject(), a);
    EXPECT_EQ(a2->GetComponentInParent<Recorder>(true)->gameObject(), a2);
    // Moving a2 in front of a1 must change the search order at once, without a frame.
    a2->transform()->SetSiblingIndex(0);
    EXPECT_EQ(names(a->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"a", "a2", "a1"}));
    b->tag = "Respawn";
    EXPECT_EQ(GameObject::FindWithTag("Respawn"), b);
    EXPECT_EQ(GameObject::Find("a2"), nullptr);  // inactive objects are not found by name
}

TEST_F(LifecycleTest, KeptAcrossLoadsSurvivesASceneReset) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* drop = GameObject::Create("drop");
    Ref<GameObject> k(keep), d(drop);
    DontDestroyOnLoad(keep);
    rt.ResetActiveScene("next", 1);
    EXPECT_TRUE(k);
    // The dropped object's handle reads null as soon as the reset returns; no frame is run.
    EXPECT_FALSE(d);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

}  // namespace

namespace {

// A creation step that looks at its children, as a vehicle collecting its wheels does.
class ChildCounter : public engine::Behaviour {
    ENGINE_TYPE(ChildCounter, engine::Behaviour)
    int activeChildrenAtAwake = -1;
    void Awake() override {
        // The search is called without the flag for inactive objects, so it counts active ones
        // only. The field starts at -1, which tells an Awake that never ran from one that found
        // nothing.
        activeChildrenAtAwake = static_cast<int>(GetComponentsInChildren<Recorder>().size());
    }
};

}  // namespace

#include "engine/core/Reflect.h"
void ChildCounter::Reflect(engine::TypeBuilder<ChildCounter>&) {}
ENGINE_REGISTER(ChildCounter)

namespace {

TEST_F(LifecycleTest, ASpawnedTreeIsActiveThroughoutBeforeTheFirstCreationStep) {
    json tree = json::parse(R"({"name": "Car", "components": [{"type": "ChildCounter"}],
        "children": [{"name": "W1", "components": [{"type": "Recorder"}]},
                     {"name": "W2", "active": false, "components": [{"type": "Recorder"}]},
                     {"name": "Body", "children": [{"name": "W3", "components": [{"type": "Recorder"}]}]}]})");
    GameObject* car = SceneSerializer::Build(tree, nullptr, "car");
    ASSERT_NE(car, nullptr);
    // W1 and W3 count, W3 from one level deeper, while the inactive W2 is left out. A lower number
    // would mean Awake ran before the tree was finished.
    EXPECT_EQ(car->GetComponent<ChildCounter>()->activeChildrenAtAwake, 2);
}

}  // namespace
