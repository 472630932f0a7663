// Launchers and breakables: the cannon's phases and its shot, the catapult letting go at 80 %
// of its swing, the shield's kick under standard gravity, a barrel spent by two hits, a jointed
// prop's weight and hold, and the splatter by violence level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/BouncyShield.h"
#include "game/world/CarCannon.h"
#include "game/world/Catapult.h"
#include "game/world/ExplosiveBarrel.h"
#include "game/world/PhysicsJointSetup.h"
#include "game/world/Ragdoll.h"

namespace {

using engine::Vec3;

// Puts launchers and breakable props into small hand-built scenes and checks phases, velocities
// and limits against worked numbers. Launcher tests wire markers on an inactive object, activate
// it, hand bodies over by a direct call in place of a collision, then step the runtime and read
// the result. The shield, barrel, joint and splatter tests need no frames. Clock and gravity are
// global, so the fixture puts them back after each test.
class Launchers : public ::testing::Test {
protected:
    Launchers() { engine::Time::Reset(); }
    ~Launchers() override {
        engine::Time::Reset();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }
    // The slack of 1e-4 absorbs float rounding in the running sum: 100 steps of 0.02 may end just
    // under 2.0, and without it a 101st frame would run.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }
    engine::Transform* Point(const char* name, Vec3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Gravity is off, so a velocity that shows up came from the launcher and keeps its value for
    // the checks.
    engine::Rigidbody* Body(Vec3 at) {
        engine::GameObject* go = engine::GameObject::Create("Car");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }
    engine::Runtime rt;
};

// The timeline in seconds: a delay of 4.0 from the first car, a stroke of 2.5 until 6.5 and a
// return of 3.0 until 9.5. The runs stop at 2.0, 4.1, 7.1, 9.4 and 9.6.
TEST_F(Launchers, TheCannonShootsAtFourSecondsAndIsIdleAgainAtNineAndAHalf) {
    engine::Transform* pusher = Point("Pusher", {0.0f, 0.0f, 0.0f});
    engine::Transform* end = Point("Pusher end", {0.0f, 0.0f, 10.0f});
    engine::GameObject* go = engine::GameObject::Create("Cannon");
    go->SetActive(false);
    auto* cannon = go->AddComponent<CarCannon>();
    cannon->_pusherTR = pusher;
    cannon->_pusherTarget = end;
    go->SetActive(true);
    engine::Rigidbody* car = Body({0.0f, 0.0f, 2.0f});
    engine::Rigidbody* second = Body({1.0f, 0.0f, 2.0f});
    cannon->CarEntered(car);
    Run(2.0f);
    cannon->CarEntered(second);  // within the delay: shot too
    EXPECT_EQ(cannon->State(), LauncherState::Counting);
    Run(2.1f);
    EXPECT_EQ(cannon->State(), LauncherState::Launching);
    // The second car came 2 s in and did not restart the delay, or nothing would have been
    // launched yet.
    EXPECT_EQ(cannon->Launches(), 1);
    EXPECT_NEAR(car->velocity().z, 4.0f, 1e-3f) << "10 m in 2.5 s";
    EXPECT_NEAR(second->velocity().y, 1.0f, 1e-3f);
    engine::Rigidbody* late = Body({2.0f, 0.0f, 2.0f});
    cannon->CarEntered(late);  // during the stroke: ignored
    Run(3.0f);
    EXPECT_EQ(cannon->State(), LauncherState::Returning);
    EXPECT_EQ(late->velocity().z, 0.0f);
    Run(2.3f);  // 9.4 s
    EXPECT_EQ(cannon->State(), LauncherState::Returning);
    Run(0.2f);  // 9.6 s: 9.5 and the frames each phase ends on
    EXPECT_EQ(cannon->State(), LauncherState::Idle);
    EXPECT_NEAR(pusher->position().z, 0.0f, 1e-4f) << "the pusher is back";
}

TEST_F(Launchers, ALaunchOfNoLengthIsRaisedToTheShortestWithAWarning) {
    engine::Transform* pusher = Point("Pusher", {0.0f, 0.0f, 0.0f});
    engine::Transform* end = Point("Pusher end", {0.0f, 0.0f, 1.0f});
    engine::GameObject* go = engine::GameObject::Create("Cannon");
    go->SetActive(false);
    auto* cannon = go->AddComponent<CarCannon>();
    cannon->_pusherTR = pusher;
    cannon->_pusherTarget = end;
    cannon->_launchDuration = 0.0f;
    cannon->_reload = -1.0f;
    cannon->_launchDelay = 0.0f;
    // Opened before the activation, because that is when the durations are checked and the warning
    // is written.
    engine::LogCapture log;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("too short"));
    // The leading :: reaches the game's Launchers; inside this test the bare name means the
    // fixture class.
    EXPECT_EQ(cannon->_launchDuration, ::Launchers::kMinDuration);
    EXPECT_EQ(cannon->_reload, ::Launchers::kMinDuration);
    engine::Rigidbody* car = Body({0.0f, 0.0f, 0.5f});
    cannon->CarEntered(car);
    // Two frames are enough with no delay. A duration left at 0 would divide 1 m by zero, hence
    // the finite check before the 20.
    Run(0.04f);
    EXPECT_TRUE(std::isfinite(car->velocity().z));
    EXPECT_NEAR(car->velocity().z, 20.0f, 1e-3f) << "1 m in 0.05 s";
}

TEST_F(Launchers, TheCatapultLetsGoAtEightyPercentOfItsSwing) {
    engine::Transform* cup = Point("Cup", {0.0f, 1.0f, 0.0f});
    // The target is 20 straight above the cup, so the whole push lies along y and its magnitude
    // equals the y part.
    engine::Transform* target = Point("Target", {0.0f, 21.0f, 0.0f});
    engine::Transform* endRot = Point("End", {});
    endRot->SetEulerAngles({-60.0f, 0.0f, 0.0f});
    engine::GameObject* go = engine::GameObject::Create("Catapult");
    go->SetActive(false);
    auto* catapult = go->AddComponent<Catapult>();
    catapult->_pusher = cup;
    catapult->_forceTarget = target;
    catapult->_targetRot = endRot;
    catapult->_launchDelay = 0.0f;
    go->SetActive(true);
    // Distance 20 over 2.5 s, scale 2: 16 m/s toward the target; released at
    // (16 + 2.1) * 2 * 0.45 upward.
    EXPECT_NEAR(catapult->PushVelocity().y, 16.0f, 1e-3f);
    EXPECT_NEAR(catapult->PushVelocity().Magnitude(), 16.0f, 1e-3f);
    catapult->CarEntered(Body({0.0f, 1.0f, 0.0f}));
    // 0.1 s is 4 % of the 2.5 s swing; with the next run it comes to 2.1 s, or 84 %, just past the
    // release.
    Run(0.1f);
    EXPECT_EQ(catapult->State(), LauncherState::Launching);
    EXPECT_EQ(catapult->LastSpeed(), 0.0f) << "not let go before 80 %";
    Run(2.0f);
    EXPECT_NEAR(catapult->LastSpeed(), 18.1f * 0.9f, 1e-3f);
}

TEST_F(Launchers, TheShieldKicksUpAtSeventyNineUnderStandardGravity) {
    engine::Transform* to = Point("Landing", {0.0f, 0.0f, 50.0f});
    engine::GameObject* go = engine::GameObject::Create("Shield");
    go->SetActive(false);
    auto* shield = go->AddComponent<BouncyShield>();
    shield->toDirection = to;
    go->SetActive(true);
    const Vec3 v = shield->KickVelocity({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(v.y, 79.05f, 1e-3f);
    EXPECT_NEAR(v.z, 35.0f * (1.75f + 1.0f / 1.2f), 1e-3f);
}

TEST_F(Launchers, ABarrelIsSpentByTwoHitsAndIgnoresTaps) {
    auto* barrel = engine::GameObject::Create("Barrel")->AddComponent<ExplosiveBarrel>();
    // A hit of 0.05 leaves the full 10 untouched, not 9.95. Then 6 leaves 4 and 4.5 takes that
    // past zero, though neither hit would do it alone.
    barrel->TakeHit(0.05f);
    EXPECT_EQ(barrel->health, 10.0f);
    barrel->TakeHit(6.0f);
    EXPECT_FALSE(barrel->isDead);
    barrel->TakeHit(4.5f);
    EXPECT_TRUE(barrel->isDead);
}

TEST_F(Launchers, AJointedPropWeighsByItsScaleAndHoldsUpToThreeHundredTimesThat) {
    engine::GameObject* go = engine::GameObject::Create("Sign");
    // With two zero axes the scale vector is exactly 1.5 long, and the mass is 100 times its
    // length: 150. The joint then breaks at 300 * 150 = 45000. Activation works both out, so the
    // scale is set first.
    go->transform()->SetLocalScale(Vec3(1.5f, 0.0f, 0.0f));
    go->SetActive(false);
    auto* prop = go->AddComponent<PhysicsJointSetup>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(prop->mass, 150.0f);
    ASSERT_TRUE(prop->Joint());
    EXPECT_FLOAT_EQ(prop->Joint()->breakForce, 45000.0f);
    EXPECT_EQ(prop->Joint()->angularXMotion, engine::ConfigurableJointMotion::Locked);

    engine::GameObject* plain = engine::GameObject::Create("Post");
    plain->SetActive(false);
    auto* post = plain->AddComponent<PhysicsJointSetup>();
    // An angle limit turns the joint's angular motion from locked to limited; it must be set
    // before activation builds the joint.
    post->angleLimit = 20;
    plain->SetActive(true);
    EXPECT_NEAR(post->mass, 173.2f, 0.1f) << "an unscaled prop counts sqrt(3) of its mass";
    EXPECT_EQ(post->Joint()->angularYMotion, engine::ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(post->Joint()->angularYZLimitSpring.spring, 100000.0f);
}

// Needs no runtime, as the function is called without an object. A last argument of 10 becomes 4
// at level 2 and 40 at level 3, while levels 0 and 1 give none; below the threshold even level 3
// gives none.
TEST(Splatter, FollowsTheViolenceLevelAboveTheThreshold) {
    EXPECT_EQ(HitSplatter::SplatterFor(50.0f, 2, 10), 4);
    EXPECT_EQ(HitSplatter::SplatterFor(50.0f, 3, 10), 40);
    EXPECT_EQ(HitSplatter::SplatterFor(50.0f, 1, 10), 0);
    EXPECT_EQ(HitSplatter::SplatterFor(50.0f, 0, 10), 0);
    EXPECT_EQ(HitSplatter::SplatterFor(19.0f, 3, 50), 0) << "below a limb's threshold";
}

}  // namespace
