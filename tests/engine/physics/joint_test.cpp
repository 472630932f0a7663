/*
 * Checks that joints hold, limit, drive and break bodies in a running physics world. The tests set
 * a joint's public fields right after adding it, then step the world and compare the body's pose
 * with the joint's own readings. Some fields are changed again between steps, and the joint must
 * follow them. Expected values come from simple mechanics, with tolerances wide enough for an
 * iterative solver. Angles are in degrees, and 50 steps make one second.
 */
#include "PhysicsTestUtil.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using phystest::ReportCounter;

namespace {

class JointTest : public phystest::PhysicsTest {
protected:
    // A 1 m wide door standing at x 0..1, hinged to the world along its left edge (+Y axis).
    HingeJoint* Door(float mass = 10.0f) {
        // The size goes to the collider and the scale stays 1, so the local anchor x of -0.5 is
        // exactly half the width and puts the hinge at world x = 0.
        Rigidbody* door = DynamicBox("Door", {0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.1f}, mass);
        // Without drag, only the joint and the applied forces shape the swing.
        door->SetAngularDrag(0.0f);
        auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0.0f, 0.0f};
        hinge->axis = Vec3::Up();
        return hinge;
    }
    // Returns a world position, so it must be asked again for each push as the door turns.
    static Vec3 FreeEdge(const HingeJoint* h) {
        return h->transform()->TransformPoint({0.5f, 0.0f, 0.0f});
    }
};

TEST_F(JointTest, HingedDoorSwingsWithinItsLimits) {
    HingeJoint* hinge = Door();
    hinge->useLimits = true;
    hinge->limits.min = -30.0f;
    hinge->limits.max = 60.0f;
    Rigidbody* rb = hinge->GetComponent<Rigidbody>();
    Steps(5);
    EXPECT_NEAR(hinge->angle(), 0.0f, 0.1f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-2f) << "the hinge holds it up";

    // Push the free edge towards +Z: by the engine's rotation convention that turns the door
    // negatively about +Y, into the -30 degree stop.
    float lowest = 0.0f;
    // A force lasts for one step only, so it is added again before each of the 150 steps (3 s).
    for (int i = 0; i < 150; ++i) {
        rb->AddForceAtPosition({0.0f, 0.0f, 40.0f}, FreeEdge(hinge));
        Steps(1);
        // Tracks the furthest swing: the final angle alone would hide a door that shot past the
        // stop and came back.
        lowest = std::min(lowest, hinge->angle());
    }
    EXPECT_NEAR(hinge->angle(), -30.0f, 1.5f);
    EXPECT_GT(lowest, -32.0f);
    // The door's own rotation agrees with the reported angle.
    EXPECT_NEAR(Quat::Angle(rb->rotation(), Quat::AngleAxis(hinge->angle(), Vec3::Up())), 0.0f,
                1.0f);
    // The hinge edge has not moved.
    EXPECT_LT(Vec3::Distance(rb->transform()->TransformPoint({-0.5f, 0.0f, 0.0f}),
                             Vec3(0.0f, 1.0f, 0.0f)),
              0.02f);

    // Starts from the -30 degree stop. The way to the other stop is 90 degrees instead of 30,
    // hence the longer run of 5 s.
    float highest = hinge->angle();
    for (int i = 0; i < 250; ++i) {
        rb->AddForceAtPosition({0.0f, 0.0f, -40.0f}, FreeEdge(hinge));
        Steps(1);
        highest = std::max(highest, hinge->angle());
    }
    EXPECT_NEAR(hinge->angle(), 60.0f, 1.5f);
    EXPECT_LT(highest, 62.0f);
}

TEST_F(JointTest, HingeBreaksAboveItsBreakForceOnce) {
    HingeJoint* hinge = Door(10.0f);
    hinge->breakForce = 600.0f;
    // The reference turns false when the joint is destroyed. The raw pointer must not be used
    // after the break, so the later checks go through ref and rb.
    Ref<HingeJoint> ref(hinge);
    Rigidbody* rb = hinge->GetComponent<Rigidbody>();
    auto* seen = rb->gameObject()->AddComponent<ReportCounter>();
    Steps(10);
    EXPECT_TRUE(ref) << "holding its own weight (98 N) is fine";
    EXPECT_EQ(seen->jointBreaks, 0);
    // At rest the hinge carries the whole door: 10 kg * 9.81 = 98.1 N upwards, far below the limit
    // of 600.
    EXPECT_NEAR(hinge->currentForce().y, 98.1f, 5.0f);
    // A hard shove at the centre: far more than 600 N at the hinge.
    rb->AddForce({0.0f, 0.0f, 5000.0f});
    Steps(1);
    EXPECT_EQ(seen->jointBreaks, 1);
    // The report carries the joint's breakForce, not the larger load that broke it.
    EXPECT_FLOAT_EQ(seen->lastBreakForce, 600.0f);
    EXPECT_FALSE(ref) << "destroyed at the end of that frame";
    EXPECT_EQ(rb->gameObject()->GetComponent<HingeJoint>(), nullptr);
    const float y = rb->position().y;
    Steps(10);
    EXPECT_EQ(seen->jointBreaks, 1);
    // Ten steps of free fall from rest are about 0.22 m (9.81 * 0.0004 * 55), well over the 0.1 m
    // asked for.
    EXPECT_LT(rb->position().y, y - 0.1f) << "free now, it falls";
}

TEST_F(JointTest, HingeMotorDrivesToItsTargetSpeed) {
    HingeJoint* hinge = Door();
    hinge->useMotor = true;
    hinge->motor.targetVelocity = 90.0f;
    hinge->motor.force = 200.0f;
    // One second at 90 degrees per second would turn the door by about 90 degrees; asking for more
    // than 20 leaves room for the start-up.
    Steps(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 2.0f);
    EXPECT_GT(hinge->angle(), 20.0f);
    // The motor goes off first, or it would keep driving the door against the spring.
    hinge->useMotor = false;
    hinge->useSpring = true;
    hinge->spring = {200.0f, 40.0f, 0.0f};
    Steps(300);
    EXPECT_NEAR(hinge->angle(), 0.0f, 2.0f) << "the spring pulls it back to the target";
}

TEST_F(JointTest, FixedJointHoldsABodyToAnother) {
    Rigidbody* anchor = DynamicBox("Anchor", {0.0f, 5.0f, 0.0f});
    anchor->SetIsKinematic(true);
    // The 1 m boxes are centred 1.5 m apart, which leaves a 0.5 m gap, so only the joint can hold
    // this one up.
    Rigidbody* hanging = DynamicBox("Hanging", {0.0f, 3.5f, 0.0f});
    auto* fixed = hanging->gameObject()->AddComponent<FixedJoint>();
    fixed->connectedBody = anchor;
    Steps(50);
    EXPECT_NEAR(hanging->position().y, 3.5f, 0.02f);
    for (int i = 0; i < 25; ++i) {
        // 25 moves of 0.04 m add up to 1 m. The target is built from the current position, so a
        // step must run between two moves.
        anchor->MovePosition(anchor->position() + Vec3(0.04f, 0.0f, 0.0f));
        Steps(1);
    }
    // Gives the hanging box time to stop lagging or swinging before it is measured.
    Steps(20);
    EXPECT_NEAR(hanging->position().x, 1.0f, 0.05f) << "dragged along";
}

// The travel is measured from where the body starts: gravity pulls it from y = 5 down to the 0.5 m
// limit, at 4.5.
TEST_F(JointTest, ConfigurableJointLimitsTheFreeTravel) {
    Rigidbody* rb = DynamicBox("Slider", {0.0f, 5.0f, 0.0f});
    auto* joint = rb->gameObject()->AddComponent<ConfigurableJoint>();
    joint->xMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
        ConfigurableJointMotion::Locked;
    joint->linearLimit.limit = 0.5f;
    // Pushes along a locked axis; the joint must take this speed away without letting x drift.
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(100);
    EXPECT_NEAR(rb->position().y, 4.5f, 0.02f);
    EXPECT_NEAR(rb->position().x, 0.0f, 0.02f);
    // Freed while the joint is already active. At 2 m/s for 0.5 s the body slides about 1 m in x
    // while the y limit goes on holding it.
    joint->xMotion = ConfigurableJointMotion::Free;
    rb->AddForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(25);
    EXPECT_GT(rb->position().x, 0.5f);
    EXPECT_NEAR(rb->position().y, 4.5f, 0.02f);
}

TEST_F(JointTest, CapturedFramesMakeTheCapturePoseTheRestAngle) {
    // A box hangs 30 degrees turned under a kinematic one; its joint locks every rotation.
    // Built at the step, the 30 degrees would be its rest angle; captured while the box is
    // turned straight, straight is, and the lock turns it back.
    for (bool capture : {false, true}) {
        // The first pair stays in the world, so the second is built 5 m aside to keep them from
        // touching.
        Rigidbody* anchor = DynamicBox("Anchor", {capture ? 5.0f : 0.0f, 5.0f, 0.0f});
        anchor->SetIsKinematic(true);
        Rigidbody* box =
            DynamicBox("Box", {capture ? 5.0f : 0.0f, 3.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
        box->SetAngularDrag(2.0f);
        Transform* t = box->transform();
        const Quat turned = Quat::AngleAxis(30.0f, Vec3::Up());
        t->SetRotation(turned);
        auto* joint = box->gameObject()->AddComponent<ConfigurableJoint>();
        joint->connectedBody = anchor;
        // 1.5 m above the box centre is y = 5, the centre of the kinematic body.
        joint->anchor = {0.0f, 1.5f, 0.0f};
        joint->autoConfigureConnectedAnchor = false;
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
            ConfigurableJointMotion::Locked;
        if (capture) {
            // The box is straight only for the capture and is turned back before any step runs, so
            // both passes start the simulation in the same pose.
            t->SetRotation(Quat::Identity());
            joint->CaptureFrames();
            t->SetRotation(turned);
        }
        Steps(120);
        const float yaw = Quat::Angle(box->rotation(), Quat::Identity());
        // Captured, the lock turns the box the full 30 degrees back to 0; built at the first step,
        // it keeps the 30 it had.
        EXPECT_NEAR(yaw, capture ? 0.0f : 30.0f, 2.0f) << (capture ? "captured" : "built");
    }
}

TEST_F(JointTest, JointWithoutABodyIsReported) {
    auto* go = GameObject::Create("Loose");
    // Set up before the joint is added, so the error counts whether it comes from adding the
    // component or from the step.
    LogCapture log;
    go->AddComponent<HingeJoint>();
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "needs a Rigidbody"), 1);
}

}  // namespace
