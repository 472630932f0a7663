// WheelCollider as a component: switching it off, its pose, its reflected fields and what it
// does with designer data it cannot simulate.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "wheel_test_car.h"

using namespace engine;
using namespace wheeltest;

namespace {

class WheelColliderTest : public WheelWorldTest {};

TEST_F(WheelColliderTest, ADisabledWheelStopsTouchingTurningAndPushing) {
    Ground();
    Car car = MakeCar();
    Steps(StepsFor(0.5f));
    car.Motor(400.0f, {RL, RR});
    Steps(StepsFor(3.0f));
    ASSERT_GT(car.ForwardSpeed(), 4.0f);
    WheelCollider* fl = car.wheels[FL];
    ASSERT_TRUE(fl->isGrounded());
    fl->SetEnabled(false);
    WheelHit hit;
    EXPECT_FALSE(fl->isGrounded());
    EXPECT_FALSE(fl->GetGroundHit(hit));
    EXPECT_EQ(fl->rpm(), 0.0f);
    Steps(StepsFor(1.0f));
    EXPECT_FALSE(fl->isGrounded());
    EXPECT_FALSE(fl->GetGroundHit(hit));
    EXPECT_EQ(fl->rpm(), 0.0f);
    // The other three take over its share of the body.
    float sprung = 0.0f;
    for (int i : {FR, RL, RR}) sprung += car.wheels[i]->sprungMass();
    EXPECT_NEAR(sprung, kMass, 1.0f);
    // A disabled driven wheel no longer drives: the car slows down instead of speeding up.
    car.wheels[RL]->SetEnabled(false);
    car.wheels[RR]->SetEnabled(false);
    fl->SetEnabled(true);
    const float speed = car.ForwardSpeed();
    Steps(StepsFor(1.0f));
    EXPECT_LT(car.ForwardSpeed(), speed);
    EXPECT_TRUE(fl->isGrounded());
}

TEST_F(WheelColliderTest, OnlyAnEnabledWheelHoldsItsBodyUp) {
    // A 100 kg block on one wheel under its centre of mass, kept upright.
    Ground();
    auto* go = GameObject::Create("Pogo");
    go->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    go->AddComponent<BoxCollider>()->SetSize({0.4f, 0.2f, 0.4f});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(100.0f);
    body->SetFreezeRotation(true);
    auto* wheel = GameObject::Create("Wheel", go->transform())->AddComponent<WheelCollider>();
    wheel->radius = 0.3f;
    wheel->suspensionDistance = 0.2f;
    wheel->suspensionSpring = {20000.0f, 2000.0f, 0.5f};
    Steps(StepsFor(2.0f));
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 100.0f * 9.81f, 10.0f);
    EXPECT_NEAR(wheel->sprungMass(), 100.0f, 1e-3f);
    EXPECT_NEAR(body->position().y, 0.3f + 0.1f, 0.005f);  // half of the travel used

    wheel->SetEnabled(false);
    Steps(StepsFor(1.5f));
    EXPECT_FALSE(wheel->GetGroundHit(hit));
    // Nothing pushes any more: the block lies on the ground.
    EXPECT_NEAR(body->position().y, 0.1f, 0.01f);

    wheel->SetEnabled(true);
    Steps(StepsFor(2.0f));
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(body->position().y, 0.4f, 0.01f);
}

TEST_F(WheelColliderTest, ASphereSweepFindsAKerbEdgeThatARayMisses) {
    // A 10 cm kerb whose edge is 0.2 m to the side of the wheel centre: a ray down the
    // middle sees the road, the wheel's own shape already rests on the kerb.
    Ground();
    auto* kerb = GameObject::Create("Kerb");
    kerb->transform()->SetPosition({1.2f, 0.05f, 0.0f});
    kerb->AddComponent<BoxCollider>()->SetSize({2.0f, 0.1f, 4.0f});  // edge at x = 0.2
    float compression[2];
    for (int sweep = 0; sweep < 2; ++sweep) {
        auto* go = GameObject::Create("Probe");
        go->transform()->SetPosition({0.0f, 0.55f, 0.0f});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* wheel = GameObject::Create("Wheel", go->transform())->AddComponent<WheelCollider>();
        wheel->radius = 0.3f;
        wheel->suspensionDistance = 0.4f;
        wheel->sphereCast = sweep == 1;
        Steps(2);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        Vec3 p;
        Quat q;
        wheel->GetWorldPose(p, q);
        compression[sweep] = 1.0f - (0.55f - p.y) / 0.4f;
        if (sweep == 1) {
            EXPECT_NEAR(hit.point.x, 0.2f, 0.02f);  // the kerb's edge
            EXPECT_NEAR(hit.point.y, 0.1f, 0.01f);
            EXPECT_LT(hit.normal.y, 0.99f);  // pointing out of the edge
        } else {
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);  // straight down to the road
        }
        Object::DestroyImmediate(go);
    }
    // Ray: centre 0.3 above the road (travel used 0.25 of 0.4). Sweep: the sphere touching
    // the edge 0.2 to the side and 0.1 up sits higher: sqrt(0.3^2 - 0.2^2) above the kerb top.
    EXPECT_NEAR(compression[0], 1.0f - 0.25f / 0.4f, 0.01f);
    const float sweptCentre = 0.1f + std::sqrt(0.3f * 0.3f - 0.2f * 0.2f);
    EXPECT_NEAR(compression[1], 1.0f - (0.55f - sweptCentre) / 0.4f, 0.03f);
}

TEST_F(WheelColliderTest, WorldPoseSpinsWithRpmAndSteersAboutUp) {
    Ground();
    Car car = MakeCar();
    // Wheels may sit below intermediate objects; they still belong to the body above.
    GameObject* holder = GameObject::Create("Axle", car.transform());
    car.wheels[FL]->transform()->SetParent(holder->transform());
    Steps(StepsFor(0.5f));
    EXPECT_EQ(car.wheels[FL]->attachedRigidbody(), car.body);
    car.Motor(300.0f, {RL, RR});
    Steps(StepsFor(2.0f));
    car.Steer(12.0f);
    Steps(2);

    for (int i : {FL, RL}) {
        WheelCollider* w = car.wheels[i];
        Vec3 p0, p1;
        Quat q0, q1;
        w->GetWorldPose(p0, q0);
        Steps(1);
        w->GetWorldPose(p1, q1);
        const float rpm = w->rpm();
        ASSERT_GT(rpm, 50.0f);
        // Relative to the wheel object's frame (which also moved), the wheel turned about its
        // axle by rpm * dt, forwards.
        const Quat frame0 = Quat::Inverse(w->transform()->rotation()) * q0;
        const Quat frame1 = Quat::Inverse(w->transform()->rotation()) * q1;
        const Quat delta = Quat::Inverse(frame0) * frame1;
        float degrees;
        Vec3 axis;
        delta.ToAngleAxis(degrees, axis);
        if (degrees > 180.0f) {
            degrees = 360.0f - degrees;
            axis = -axis;
        }
        EXPECT_NEAR(degrees, rpm / 60.0f * 360.0f * kDt, 0.02f * rpm / 60.0f * 360.0f * kDt) << i;
        EXPECT_GT(axis.x, 0.999f) << i;  // +X: the top of the wheel moves forwards
        // Steering turns the wheel about the wheel object's up axis, positive to the right.
        const Vec3 rolling = q1 * Vec3::Up();  // spin moves this around, steer does not tilt it
        EXPECT_NEAR(Vec3::Dot(q1 * Vec3::Right(), w->transform()->up()), 0.0f, 1e-4f);
        const float steer = Vec3::SignedAngle(
            w->transform()->forward(),
            Vec3::ProjectOnPlane(q1 * Vec3::Forward(), w->transform()->up()), w->transform()->up());
        (void)rolling;
        EXPECT_TRUE(std::isfinite(steer));
        const float axleYaw =
            Vec3::SignedAngle(w->transform()->right(), q1 * Vec3::Right(), w->transform()->up());
        EXPECT_NEAR(axleYaw, i == FL ? 12.0f : 0.0f, 0.01f) << i;
        // The centre sits where the suspension holds it: below the top by the travel used.
        const Vec3 top = w->transform()->TransformPoint(w->center());
        const float below = Vec3::Dot(top - p1, w->transform()->up());
        EXPECT_GT(below, 0.05f);
        EXPECT_LT(below, 0.3f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(Vec3::Dot(p1 - hit.point, hit.normal), kRadius, 0.01f);
    }

    // Lifted into the air, the wheel hangs at full travel.
    car.body->SetPosition(car.position() + Vec3(0.0f, 3.0f, 0.0f));
    Steps(1);
    Vec3 p;
    Quat q;
    car.wheels[RR]->GetWorldPose(p, q);
    EXPECT_FALSE(car.wheels[RR]->isGrounded());
    const Vec3 top = car.wheels[RR]->transform()->TransformPoint(car.wheels[RR]->center());
    EXPECT_NEAR(Vec3::Distance(top, p), 0.3f, 1e-4f);
}

TEST_F(WheelColliderTest, EveryDesignerFieldIsReflectedAndCopies) {
    std::set<std::string> fields;
    WheelCollider::StaticType().ForEachField([&](const FieldInfo& f) { fields.insert(f.name); });
    for (const char* name : {"center", "radius", "mass", "wheelDampingRate", "suspensionDistance",
                             "forceAppPointDistance", "suspensionSpring", "forwardFriction",
                             "sidewaysFriction", "motorTorque", "brakeTorque", "steerAngle"})
        EXPECT_EQ(fields.count(name), 1u) << name;

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* from = a->AddComponent<WheelCollider>();
    auto* to = b->AddComponent<WheelCollider>();
    from->radius = 0.41f;
    from->suspensionSpring = {52000.0f, 3100.0f, 0.35f};
    from->forwardFriction = {0.3f, 1.2f, 0.7f, 0.6f, 0.9f};
    from->sidewaysFriction.stiffness = 1.7f;
    from->steerAngle = -8.0f;
    from->SetCenter({0.0f, 0.1f, 0.2f});
    to->CopyFieldsFrom(*from);
    EXPECT_EQ(to->radius, 0.41f);
    EXPECT_EQ(to->suspensionSpring.targetPosition, 0.35f);
    EXPECT_EQ(to->forwardFriction.asymptoteSlip, 0.7f);
    EXPECT_EQ(to->sidewaysFriction.stiffness, 1.7f);
    EXPECT_EQ(to->steerAngle, -8.0f);
    EXPECT_EQ(to->center(), Vec3(0.0f, 0.1f, 0.2f));
}

TEST_F(WheelColliderTest, BadDesignerDataIsLoggedOnceAndCannotMakeNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    Log::SetEcho(false);
    Ground();
    Car car = MakeCar();
    car.wheels[FL]->radius = 0.0f;
    car.wheels[FR]->mass = 0.0f;
    car.wheels[RL]->forwardFriction.extremumSlip = 0.0f;
    car.wheels[RL]->sidewaysFriction.extremumSlip = 0.0f;
    car.wheels[RR]->suspensionDistance = -0.2f;
    car.wheels[RR]->suspensionSpring.damper = nan;
    car.wheels[FR]->motorTorque = nan;
    car.Motor(300.0f, {RL});
    Steps(StepsFor(1.0f));
    const int errors = log.Count(LogLevel::Error);
    EXPECT_EQ(errors, 7);
    EXPECT_EQ(log.Count(LogLevel::Error, "FrontLeft"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "radius"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "RearRight"), 2);
    Steps(StepsFor(2.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), errors);  // once, not every step

    const Vec3 p = car.position();
    const Vec3 v = car.body->velocity();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (auto* w : car.wheels) {
        EXPECT_TRUE(std::isfinite(w->rpm()));
        Vec3 wp;
        Quat wq;
        w->GetWorldPose(wp, wq);
        EXPECT_TRUE(std::isfinite(wp.x) && std::isfinite(wq.w));
        WheelHit hit;
        if (w->GetGroundHit(hit)) {
            EXPECT_TRUE(std::isfinite(hit.force));
            EXPECT_TRUE(std::isfinite(hit.forwardSlip) && std::isfinite(hit.sidewaysSlip));
        }
    }
    // The body still stands on its (repaired) wheels rather than falling through.
    EXPECT_GT(p.y, 0.1f);
    Log::SetEcho(true);
}

}  // namespace
