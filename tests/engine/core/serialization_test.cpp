/*
 * Turns JSON into live objects and checks that values, references and event targets arrive intact.
 * The same pair of partners goes through four paths: a direct build, a copy of a live object, a
 * template and a saved scene. What matters in each is that the two partners refer to each other
 * within their own tree. The last tests feed in bad data and missing scenes, which must be logged
 * without losing what is valid or already loaded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "test_components.h"

using namespace engine;
using coretest::Partner;
using nlohmann::json;

namespace {

// Objects and components share one set of ids: 1 and 3 are objects, 2 and 4 their Partner
// components. References run both ways (2 to 4 and 4 to 2), so at least one of them points at
// something that appears later in the text and cannot be resolved in a single forward pass.
const char* kPairTree = R"({
  "name": "Pair", "id": 1, "tag": "Player", "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 2]},
  "components": [{"type": "Partner", "id": 2, "speed": 2.5, "count": 4, "flag": true,
                  "title": "first \"one\"", "offset": [0.5, 0, -1], "tint": "#FF8000",
                  "mood": "Angry", "mask": [0, "Water"], "weights": [1, 2, 3],
                  "torque": {"keys": [[0, 100, 0, 0], [6000, 300, 0, 0]], "post": "Loop"},
                  "other": 4, "target": 3, "anchor": 3,
                  "onPoke": {"calls": [{"target": 4, "method": "Poke"},
                                       {"target": 3, "method": "Add", "arg": 5}]}}],
  "children": [{"name": "Second", "id": 3, "active": false,
                "components": [{"type": "Partner", "id": 4, "other": 2}]}]
})";

class SerializationTest : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(SerializationTest, FieldsOfEveryKindAreRead) {
    GameObject* go = SceneSerializer::Build(json::parse(kPairTree), nullptr, "pair");
    ASSERT_NE(go, nullptr);
    auto* p = go->GetComponent<Partner>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(go->tag, "Player");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 4);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->title, "first \"one\"");
    EXPECT_EQ(p->mood, Partner::Mood::Angry);
    // The mask list mixes a layer number with a layer name. "Water" stands for layer 4, so the
    // value is 1 + 16 = 17.
    EXPECT_EQ(p->mask.value, (1 << 0) | (1 << 4));
    EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(p->weights, (std::vector<float>{1, 2, 3}));
    // 3000 lies midway between the keys at 0 and 6000, so the curve gives the mean of 100 and 300.
    EXPECT_NEAR(p->torque.Evaluate(3000.0f), 200.0f, 1e-3f);
    EXPECT_EQ(p->torque.postWrapMode, WrapMode::Loop);
    GameObject* second = go->transform()->Find("Second")->gameObject();
    auto* q = second->GetComponent<Partner>();
    EXPECT_EQ(p->other.Get(), q);
    EXPECT_EQ(q->other.Get(), p);
    EXPECT_EQ(p->target.Get(), second);
    EXPECT_EQ(p->anchor.Get(), second->transform());  // an object id read into a component field
    EXPECT_TRUE(p->otherAtAwake);                     // wired before the creation step
    // A yaw of 90 degrees turns forward onto +x.
    EXPECT_NEAR((go->transform()->rotation() * Vec3::Forward()).x, 1.0f, 1e-5f);
    p->onPoke.Invoke();  // the second call's target is a game object: found on its component
    EXPECT_EQ(q->pokes, 1);
    // The child's JSON gives no count, so it starts at 0 and the Add call with argument 5 leaves
    // 5.
    EXPECT_EQ(q->count, 5);
}

TEST_F(SerializationTest, SpawnedCopiesReferToThemselvesNotToTheOriginal) {
    GameObject* original = SceneSerializer::Build(json::parse(kPairTree), nullptr, "pair");
    GameObject* copy = Instantiate(original, Vec3(10, 0, 0), Quat::Identity());
    auto* p = copy->GetComponent<Partner>();
    auto* q = copy->transform()->GetChild(0)->GetComponent<Partner>();
    EXPECT_EQ(p->other.Get(), q);
    EXPECT_EQ(q->other.Get(), p);
    // Event targets are references too and must be moved over to the copy; call 0 is the Poke
    // aimed at the partner.
    EXPECT_EQ(p->onPoke.calls[0].target.Get(), q);
    // Awake stores the partner it sees, so this fails if references are redirected only after
    // Awake has run.
    EXPECT_EQ(p->otherAtAwake.Get(), q);
    EXPECT_NEAR(copy->transform()->position().x, 10.0f, 1e-5f);

    // A reference to something outside the copied tree keeps pointing at it.
    GameObject* outside = GameObject::Create("outside");
    p->target = outside;
    GameObject* copy2 = Instantiate(copy);
    EXPECT_EQ(copy2->GetComponent<Partner>()->target.Get(), outside);
}

TEST_F(SerializationTest, SpawningATemplateFromContent) {
    auto t = std::make_unique<Template>();
    t->name = "pair-template";
    t->SetTree(json::parse(kPairTree));
    // Add takes over ownership and leaves t empty, so the template is used through the returned
    // pointer from here on.
    auto* templ = static_cast<Template*>(Assets::Add(std::move(t)));
    GameObject* a = Instantiate(templ, Vec3(0, 5, 0), Quat::Identity());
    GameObject* b = Instantiate(templ, Vec3(0, 9, 0), Quat::Identity());
    auto* pa = a->GetComponent<Partner>();
    auto* pb = b->GetComponent<Partner>();
    // Two spawns from one template must not share a partner.
    EXPECT_NE(pa->other.Get(), pb->other.Get());
    // The partner sits on the child object, so its parent is the root of this very instance.
    EXPECT_EQ(pa->other->gameObject()->transform()->parent(), a->transform());
    EXPECT_NEAR(b->transform()->position().y, 9.0f, 1e-5f);
}

TEST_F(SerializationTest, SceneRoundTripsThroughJsonUnchanged) {
    json scene = {{"name", "round"},
                  {"objects", json::array({json::parse(kPairTree)})},
                  {"settings", {{"gravity", {0, -9.81, 0}}}}};
    rt.ResetActiveScene("round", -1);
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "round"));
    json first = SceneSerializer::SaveScene(rt.activeScene());
    // Clears the scene first, so the second save holds just what was rebuilt from the first.
    rt.ResetActiveScene("round", -1);
    ASSERT_TRUE(SceneSerializer::BuildScene(first, "round again"));
    json second = SceneSerializer::SaveScene(rt.activeScene());
    // Two saves are compared, not the save with the source, because the source leaves out fields
    // such as the child's count. Loading a save and saving again must change nothing.
    EXPECT_EQ(first, second) << first.dump(1) << "\n---\n" << second.dump(1);
    // The comparison is exact and in double. A float -9.81 merely widened to double would differ,
    // so the number must be written back as the short decimal.
    EXPECT_EQ(first["settings"]["gravity"][1], -9.81);
}

TEST_F(SerializationTest, BadDataIsReportedAndSkippedWithoutLosingTheRest) {
    // Has to exist before Build so that it catches the messages logged there.
    LogCapture log;
    json tree = json::parse(R"({"name": "Bad", "layer": 99,
        "components": [{"type": "NoSuchThing"}, {"nope": 1},
                       {"type": "Partner", "speed": "fast", "count": 7, "typo": 1, "other": 999}]})");
    GameObject* go = SceneSerializer::Build(tree, nullptr, "bad");
    ASSERT_NE(go, nullptr);
    auto* p = go->GetComponent<Partner>();
    ASSERT_NE(p, nullptr);
    // A value of the wrong kind leaves the field at its default of 1, and the fields after it are
    // still read, hence count 7.
    EXPECT_FLOAT_EQ(p->speed, 1.0f);
    EXPECT_EQ(p->count, 7);
    // Layer 99 is out of range and falls back to 0.
    EXPECT_EQ(go->layer(), 0);
    EXPECT_TRUE(log.Contains("NoSuchThing"));
    EXPECT_TRUE(log.Contains("typo"));
    EXPECT_TRUE(log.Contains("'speed'"));
    EXPECT_TRUE(log.Contains("999"));

    // Here "objects" is a number instead of a list, so there is nothing to build and the whole
    // scene is refused.
    EXPECT_FALSE(SceneSerializer::BuildScene(json::parse(R"({"objects": 3})"), "broken"));
}

TEST_F(SerializationTest, SceneManagerRefusesMissingScenesAndKeepsTheCurrentOne) {
    LogCapture log;
    SceneManager::SetBuildList({"does-not-exist"});
    GameObject* keep = GameObject::Create("still here");
    // Watches the object through a Ref, which can be tested for life after the failed loads where
    // the raw pointer could not.
    Ref<GameObject> k(keep);
    EXPECT_FALSE(SceneManager::LoadSceneNow(0));
    // Index 0 is listed but has no scene behind it, while 5 is past the end of the list; each must
    // log an error.
    EXPECT_FALSE(SceneManager::LoadSceneNow(5));
    EXPECT_TRUE(k);
    EXPECT_GE(log.Count(LogLevel::Error), 2);
}

}  // namespace
