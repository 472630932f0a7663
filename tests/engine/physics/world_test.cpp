/*
 * Runs the physics world through scene loading, gravity changes, step callbacks and a scene
 * change, and checks the resulting motion. Scenes come either from inline JSON through
 * SceneSerializer or from the fixture's box and ground helpers, and time advances only through
 * Steps. Gravity is read and set through static Physics calls, so a change applies to bodies that
 * are already moving.
 */
#include <nlohmann/json.hpp>

#include "PhysicsTestUtil.h"
#include "engine/core/SceneSerializer.h"
#include "engine/physics/IPhysicsStepListener.h"

using namespace engine;

namespace {

class WorldTest : public phystest::PhysicsTest {};

TEST_F(WorldTest, GravityComesFromTheSceneFileAndCanBeChanged) {
    nlohmann::json scene = nlohmann::json::parse(R"({
        "settings": {"physics": {"gravity": [0, -2, 0]}},
        "objects": [{"name": "Ball", "transform": {"position": [0, 10, 0]},
                     "components": [{"type": "SphereCollider", "radius": 0.5},
                                    {"type": "Rigidbody", "mass": 2, "angularDrag": 0}]}]})");
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "test"));
    rt.NotifySceneLoaded();
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -2.0f, 0.0f));
    auto* ball = GameObject::Find("Ball")->GetComponent<Rigidbody>();
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->mass(), 2.0f);
    Steps(10);
    EXPECT_NEAR(ball->velocity().y, -2.0f * 10 * phystest::kStep, 1e-4f);
    Physics::SetGravity({1.0f, 0.0f, 0.0f});
    Steps(10);
    // Gravity so far acted along y only, so x velocity starts at zero and ten steps at 1 m/s^2
    // give 10 * kStep.
    EXPECT_NEAR(ball->velocity().x, 10 * phystest::kStep, 1e-4f);
    LogCapture log;
    // A NaN component must leave the last good gravity in place and log exactly one error.
    Physics::SetGravity({std::nanf(""), 0.0f, 0.0f});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Physics::gravity(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(WorldTest, BadGravityInTheSceneFileIsLoggedAndIgnored) {
    // Wrong in two ways: two components instead of three, and one is a string. The scene must
    // still build and keep the default gravity.
    nlohmann::json scene = nlohmann::json::parse(
        R"({"settings": {"physics": {"gravity": [0, "down"]}}, "objects": []})");
    LogCapture log;
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "bad"));
    rt.NotifySceneLoaded();
    EXPECT_EQ(log.Count(LogLevel::Error, "gravity"), 1);
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
}

class Recorder final : public IPhysicsStepListener {
public:
    explicit Recorder(Rigidbody* rb) : rb_(rb) {}
    void OnPhysicsStep(float dt) override {
        ++before;
        lastDt = dt;
        yBefore = rb_->position().y;
        // Acceleration mode leaves mass out, so the same 9.81 balances gravity whatever the body
        // weighs.
        rb_->AddForce({0.0f, 9.81f, 0.0f}, ForceMode::Acceleration);  // cancels gravity
    }
    void OnAfterPhysicsStep(float) override {
        ++after;
        yAfter = rb_->position().y;
    }
    int before = 0, after = 0;
    float lastDt = 0.0f, yBefore = 0.0f, yAfter = 0.0f;

private:
    Rigidbody* rb_;
};

TEST_F(WorldTest, StepListenersRunAroundEachStepAndTheirForcesActInIt) {
    Rigidbody* rb = DynamicBox("Hover", {0.0f, 5.0f, 0.0f});
    Recorder hover(rb);
    // The world is handed the address of a local object, so it must be removed before the test
    // returns.
    Physics::AddStepListener(&hover);
    Steps(20);
    EXPECT_EQ(hover.before, 20);
    EXPECT_EQ(hover.after, 20);
    EXPECT_FLOAT_EQ(hover.lastDt, phystest::kStep);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
    Physics::RemoveStepListener(&hover);
    Steps(5);
    EXPECT_EQ(hover.before, 20);
    // Without the listener's push the box falls, which shows that the force was holding it up and
    // did not outlast the removal.
    EXPECT_LT(rb->position().y, 5.0f);
}

TEST_F(WorldTest, SceneUnloadDropsTheWorldAndKeptObjectsJoinTheNextOne) {
    Ground(0.0f);
    Rigidbody* kept = DynamicBox("Kept", {0.0f, 3.0f, 0.0f});
    DontDestroyOnLoad(kept->gameObject());
    Steps(100);
    // Resting height of the centre: ground at 0 plus the box's half height of 0.5.
    EXPECT_NEAR(kept->position().y, 0.5f, 0.02f);
    rt.ResetActiveScene("Next", 1);
    // The old ground went with its scene: the kept box falls in the new world.
    Steps(20);
    EXPECT_LT(kept->position().y, 0.0f);
    Ground(-5.0f);
    Steps(150);
    // Same half height on the new ground: -5 + 0.5 = -4.5.
    EXPECT_NEAR(kept->position().y, -4.5f, 0.02f);
}

}  // namespace
