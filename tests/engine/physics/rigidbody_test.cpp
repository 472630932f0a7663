/*
 * Checks how a rigid body moves, takes forces, sleeps and keeps in line with its transform. Most
 * tests build a box, run whole fixed steps and compare the result with values worked out by hand.
 * Forces are queued and act at the next step, so a step must run between a push and its check.
 * Gravity and angular drag are often switched off to leave a single effect to measure.
 */
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/CapsuleCollider.h"

using namespace engine;
using phystest::kStep;

namespace {

class RigidbodyTest : public phystest::PhysicsTest {};

TEST_F(RigidbodyTest, BoxDroppedOnThePlaneComesToRestOnItsFace) {
    Ground(0.0f);
    Rigidbody* rb = DynamicBox("Box", {0.0f, 3.0f, 0.0f}, {1.0f, 0.5f, 2.0f}, 4.0f);
    // The fall of 2.75 m takes well under a second; the rest of the time lets the box settle.
    Steps(300);  // 6 s
    const Vec3 p = rb->transform()->position();
    EXPECT_NEAR(p.y, 0.25f, 0.01f);  // half its height above the plane
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(rb->velocity().Magnitude(), 0.02f);
    // The sides differ (1, 0.5, 2), so a box that tipped onto another face would show up both here
    // and in its height.
    EXPECT_LT(Quat::Angle(rb->transform()->rotation(), Quat::Identity()), 0.5f);
}

// After 10 steps the speed is 9.81 * 0.2 = 1.962 m/s and the drop 9.81 * 0.0004 * 55 = 0.216 m.
// The exact integral would give 0.196 m, so the check pins down the order of the velocity and
// position updates.
TEST_F(RigidbodyTest, FallingBodyFollowsGravityExactlyPerStep) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 100.0f, 0.0f});
    Steps(10);
    // Semi-implicit Euler: v_n = g n dt, y_n = y0 + g dt^2 n(n+1)/2.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-4f);
    EXPECT_NEAR(rb->position().y, 100.0f - 9.81f * kStep * kStep * 55.0f, 1e-3f);
    // Without interpolation the transform shows the simulated pose itself.
    EXPECT_NEAR(rb->transform()->position().y, rb->position().y, 1e-5f);
}

// One push and the velocity change it must cause within a single step.
struct ForceCase {
    ForceMode mode;
    float mass;
    Vec3 input;
    Vec3 expectedDeltaV;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // Force and Acceleration act over the step of 0.02 s, Impulse and VelocityChange at once; only
    // Force and Impulse divide by mass. So 10 N on 2 kg gives 10 / 2 * 0.02 = 0.1 m/s, and an
    // impulse of 3 on 2 kg gives 1.5. The last case uses a mass below 1, where dividing makes the
    // result larger.
    const ForceCase cases[] = {
        {ForceMode::Force, 2.0f, {10.0f, 0.0f, 0.0f}, {10.0f / 2.0f * kStep, 0.0f, 0.0f}},
        {ForceMode::Acceleration, 2.0f, {0.0f, 5.0f, 0.0f}, {0.0f, 5.0f * kStep, 0.0f}},
        {ForceMode::Impulse, 2.0f, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 1.5f}},
        {ForceMode::VelocityChange, 2.0f, {1.0f, -2.0f, 0.5f}, {1.0f, -2.0f, 0.5f}},
        {ForceMode::Impulse, 0.5f, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
    };
    for (const ForceCase& c : cases) {
        Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f}, Vec3::One(), c.mass);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        Steps(1);
        const Vec3 before = rb->velocity();
        rb->AddForce(c.input, c.mode);
        EXPECT_EQ(rb->velocity(), before) << "forces wait for the step";
        Steps(1);
        const Vec3 dv = rb->velocity() - before;
        EXPECT_NEAR(dv.x, c.expectedDeltaV.x, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(dv.y, c.expectedDeltaV.y, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(dv.z, c.expectedDeltaV.z, 1e-5f) << static_cast<int>(c.mode);
        // The next case puts its box in the same place, so this one has to be gone at once, not at
        // the end of a frame.
        Object::DestroyImmediate(rb->gameObject());
    }
}

// Two pushes before one step add up to 2 m/s. The second step gets no push, and a queue that was
// not cleared would bring 4.
TEST_F(RigidbodyTest, ForcesAccumulateUntilTheStepAndThenClear) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    rb->SetUseGravity(false);
    rb->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    rb->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceAtPositionSpinsTheBodyAboutItsCentreOfMass) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 6.0f);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    // Push +Z at the right edge: with left-handed axes that yaws the nose to the left,
    // a negative rotation about +Y.
    rb->AddForceAtPosition({0.0f, 0.0f, 1.0f}, {1.0f, 10.0f, 0.0f}, ForceMode::Impulse);
    Steps(1);
    // Cube of side 2, mass 6: I = m (a^2 + a^2) / 12 = 4; L = r x J = (1,0,0) x (0,0,1).
    EXPECT_NEAR(rb->angularVelocity().y, -0.25f, 1e-4f);
    // The linear part is the impulse over the mass, 1 / 6, no matter where the push lands.
    EXPECT_NEAR(rb->velocity().z, 1.0f / 6.0f, 1e-5f);
    const Vec3 edge = rb->GetPointVelocity(rb->position() + Vec3(1.0f, 0.0f, 0.0f));
    // The spin adds w x r = (0, -0.25, 0) x (1, 0, 0) = (0, 0, 0.25) to the linear speed at that
    // point.
    EXPECT_NEAR(edge.z, 1.0f / 6.0f + 0.25f, 1e-4f);
}

TEST_F(RigidbodyTest, AngularSpeedIsLimitedByMaxAngularVelocity) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    rb->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(2);
    // 7 rad/s is the limit a body has until one is set.
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 7.0f, 1e-3f);
    rb->SetMaxAngularVelocity(50.0f);
    // Raising the limit does not bring back the speed that was cut off, so a second torque is
    // needed to reach the new one.
    rb->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 50.0f, 1e-2f);
}

// Ten bad calls must log ten errors, one each, and change nothing. Zero, negative and NaN masses
// are refused, as are vectors with a single component that is not finite.
TEST_F(RigidbodyTest, BadInputIsRefusedAndLeavesTheBodyAsItWas) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f}, Vec3::One(), 3.0f);
    rb->SetUseGravity(false);
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    const Vec3 pos = rb->position();
    const float nan = std::nanf("");
    const float inf = Mathf::Infinity;
    LogCapture log;
    rb->SetMass(0.0f);
    rb->SetMass(-2.0f);
    rb->SetMass(nan);
    rb->AddForce({nan, 0.0f, 0.0f});
    rb->AddForce({0.0f, inf, 0.0f}, ForceMode::Impulse);
    rb->AddTorque({0.0f, 0.0f, nan});
    // The force itself is fine here; a bad point alone is enough to refuse the whole call.
    rb->AddForceAtPosition({1.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f});
    rb->SetVelocity({inf, 0.0f, 0.0f});
    rb->SetPosition({0.0f, nan, 0.0f});
    rb->MovePosition({0.0f, 0.0f, inf});
    EXPECT_EQ(log.Count(LogLevel::Error), 10);
    EXPECT_EQ(log.Count(LogLevel::Error, "mass"), 3);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->position(), pos);
    EXPECT_EQ(rb->velocity(), Vec3(1.0f, 0.0f, 0.0f));
    // Runs a step because forces and MovePosition only act then; a bad value that had been queued
    // would spoil the pose now.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rb->position().x, pos.x + kStep, 1e-5f);
    EXPECT_TRUE(std::isfinite(rb->angularVelocity().Magnitude()));
    EXPECT_EQ(rb->angularVelocity(), Vec3::Zero());
}

TEST_F(RigidbodyTest, TeleportMovesAtOnceAndTheTransformFollowsAfterTheStep) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    rb->SetUseGravity(false);
    Steps(1);
    rb->SetPosition({5.0f, 1.0f, 2.0f});
    EXPECT_EQ(rb->position(), Vec3(5.0f, 1.0f, 2.0f));
    RaycastHit hit;
    // Queries see the new place before any step has run.
    EXPECT_TRUE(Physics::Raycast({5.0f, 10.0f, 2.0f}, Vec3::Down(), hit));
    Steps(1);
    EXPECT_EQ(rb->transform()->position(), Vec3(5.0f, 1.0f, 2.0f));
    // Moving the transform teleports too.
    rb->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
    Steps(1);
    // The change goes the other way here: the body takes its pose from the transform at the next
    // step.
    EXPECT_EQ(rb->position(), Vec3(-3.0f, 0.0f, 0.0f));
}

// A child's collider counts towards the body of its parent, weighted by volume as both boxes share
// one density. A centre set by hand replaces the computed one until it is reset.
TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    auto* go = GameObject::Create("Car");
    go->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});  // volume 4 at the origin
    auto* nose = GameObject::Create("Nose", go->transform());
    nose->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
    nose->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});  // volume 8 at z = 3
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(12.0f);
    rb->SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(rb->centerOfMass().z, 2.0f, 1e-4f);  // (4*0 + 8*3) / 12
    EXPECT_NEAR(rb->worldCenterOfMass().z, 2.0f, 1e-4f);
    // Moving the centre of mass must not move the object: the transform marks its origin, not its
    // centre of mass.
    EXPECT_EQ(go->transform()->position(), Vec3::Zero());
    rb->SetCenterOfMass({0.0f, -0.5f, 0.0f});
    Steps(1);
    EXPECT_EQ(rb->centerOfMass(), Vec3(0.0f, -0.5f, 0.0f));
    // The object sits unturned at the origin, so local and world centre are the same here.
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-5f);
    EXPECT_EQ(go->transform()->position(), Vec3::Zero()) << "the body keeps its pose";
    const Vec3 inertia = rb->inertiaTensor();
    // The inertia must stay positive about all three axes even when the centre is set by hand.
    EXPECT_GT(inertia.x, 0.0f);
    EXPECT_GT(inertia.y, 0.0f);
    EXPECT_GT(inertia.z, 0.0f);
    rb->ResetCenterOfMass();
    Steps(1);
    EXPECT_NEAR(rb->centerOfMass().z, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RigidbodyAddedAndRemovedAtRunTime) {
    Ground(0.0f);
    auto* go = GameObject::Create("Crate");
    go->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    go->AddComponent<BoxCollider>();
    Steps(5);
    EXPECT_EQ(go->transform()->position().y, 5.0f) << "static without a body";
    auto* rb = go->AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_LT(go->transform()->position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);
    // Destroy takes effect later than the call, so a step runs before the resting height is read.
    Object::Destroy(rb);
    Steps(1);
    const float y = go->transform()->position().y;
    Steps(5);
    // Compared exactly: a static object must not drift even by rounding.
    EXPECT_EQ(go->transform()->position().y, y) << "static again";
    // Its collider stayed in the world as a static one.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 20.0f, 0.0f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, go->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// The pusher makes 50 moves of 0.05 m, from x = -2 to 0.5, and its face meets the crate after
// about 20 of them.
TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnesAndIsNotPushedBack) {
    Ground(0.0f);
    Rigidbody* pusher = DynamicBox("Pusher", {-2.0f, 0.5f, 0.0f}, Vec3::One(), 1.0f);
    pusher->SetIsKinematic(true);
    Rigidbody* crate = DynamicBox("Crate", {0.0f, 0.5f, 0.0f}, Vec3::One(), 1.0f);
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        pusher->MovePosition(pusher->position() + Vec3(0.05f, 0.0f, 0.0f));
        Steps(1);
    }
    // Both boxes weigh the same, so a dynamic pusher would have been slowed by the crate; this one
    // ends exactly on its target.
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher->position().y, 0.5f, 1e-5f);
    // The pusher's right face ends at x = 1, so the centre of a crate it has not passed through
    // must lie beyond that.
    EXPECT_GT(crate->position().x, 1.0f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    // Gravity stays on to show that the frozen Y axis resists it, and the torque below does the
    // same for the rotation.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
    rb->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    rb->AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-5f);
    // 3 m/s over 10 steps is 0.6 m: the axis that is not frozen moves as usual.
    EXPECT_GT(rb->position().x, 0.5f);
    EXPECT_LT(Quat::Angle(rb->rotation(), Quat::Identity()), 1e-3f);
}

TEST_F(RigidbodyTest, InterpolationShowsPosesBetweenTheLastTwoSteps) {
    Rigidbody* rb = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(3);
    const float stepped = rb->position().x;  // after 3 steps: 0.06
    EXPECT_NEAR(stepped, 3 * kStep, 1e-5f);
    // Half a step later the transform shows half way between step 2 and step 3.
    rt.Frame(kStep * 0.5f);
    // Half way between 0.04 and 0.06 is 0.05. The shown pose trails the simulated one, which
    // already stands at 0.06.
    EXPECT_NEAR(rb->transform()->position().x, 2.5f * kStep, 1e-4f);
    EXPECT_NEAR(rb->position().x, stepped, 1e-6f) << "the simulated pose does not change";
    rt.Frame(kStep * 0.5f);  // next step runs, then the frame starts exactly on it
    // The body has now reached step 4 (0.08), while the transform shows step 3 (0.06):
    // interpolation shows the pose up to one step late.
    EXPECT_NEAR(rb->transform()->position().x, 3 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, SleepsWhenStillAndWakesOnForce) {
    Ground(0.0f);
    Rigidbody* rb = DynamicBox("Box", {0.0f, 0.5f, 0.0f});
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    // The first step leaves 5 - 0.196 = 4.8 m/s, which lifts the box by about 0.096 m to 0.596.
    EXPECT_GT(rb->position().y, 0.55f);
    // Sleep works on demand, even here with the box still in the air and moving.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());

    // A new gravity wakes the bodies that rest under the old one; the same again wakes none.
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // Setting the value it already has must not count as a change.
    Physics::SetGravity(Physics::gravity());
    EXPECT_TRUE(rb->IsSleeping());
    Physics::SetGravity({0.0f, -16.0f, 0.0f});
    EXPECT_FALSE(rb->IsSleeping());
    // Gravity is global and outlives this test, so the value the other tests reckon with is put
    // back.
    Physics::SetGravity({0.0f, -9.81f, 0.0f});
}

// The push fades linearly with the distance from the blast centre to the nearest point of the
// collider. The lift of 1 lowers the point the push is aimed from, which changes its direction but
// not its strength.
TEST_F(RigidbodyTest, ExplosionPushesAwayWithFalloffAndLifts) {
    Rigidbody* near = DynamicBox("Near", {2.0f, 0.0f, 0.0f});
    Rigidbody* far = DynamicBox("Far", {0.0f, 0.0f, -4.0f});
    Rigidbody* out = DynamicBox("Out", {0.0f, 0.0f, 9.0f});
    // Gravity would add 0.196 m/s downwards in the one step and blur the magnitudes below.
    for (Rigidbody* rb : {near, far, out}) rb->SetUseGravity(false);
    for (Rigidbody* rb : {near, far, out})
        rb->AddExplosionForce(10.0f, Vec3::Zero(), 6.0f, 1.0f, ForceMode::Impulse);
    Steps(1);
    // Nearest faces at 1.5 m and 3.5 m of a 6 m blast: 75% and 42% of the push.
    EXPECT_GT(near->velocity().x, 0.0f);
    EXPECT_GT(near->velocity().y, 0.0f) << "aimed from below the centre";
    EXPECT_LT(far->velocity().z, 0.0f);
    // With a mass of 1 the impulse equals the speed: 10 * (1 - 1.5 / 6) = 7.5.
    EXPECT_NEAR(near->velocity().Magnitude(), 10.0f * 0.75f, 0.05f);
    EXPECT_NEAR(far->velocity().Magnitude(), 10.0f * (1.0f - 3.5f / 6.0f), 0.05f);
    // Its nearest face is 8.5 m away, beyond the 6 m radius, so it gets no push at all.
    EXPECT_EQ(out->velocity(), Vec3::Zero()) << "outside the radius";
}

TEST_F(RigidbodyTest, CapsuleRestsOnItsSide) {
    Ground(0.0f);
    auto* go = GameObject::Create("Capsule");
    go->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(2.0f);
    // Direction 0 lays the long axis along X.
    cap->SetDirection(0);
    auto* rb = go->AddComponent<Rigidbody>();
    Steps(200);
    // Lying down, the centre rests one radius above the ground; standing up, it would be at half
    // the height, 1 m.
    EXPECT_NEAR(rb->position().y, 0.3f, 0.01f);
}

}  // namespace
