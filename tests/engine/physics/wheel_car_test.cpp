// The four-wheeled test car in the real physics world: suspension at rest, driving, braking,
// steering, sliding, parking on a slope and standing still.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "wheel_test_car.h"

using namespace engine;
using namespace wheeltest;

namespace {

class WheelCarTest : public WheelWorldTest {};

struct RestCase {
    const char* name;
    float comForward;  // centre of mass ahead of the wheelbase middle, m
    float target;
};

TEST_F(WheelCarTest, SettlesAtTheCompressionItsSpringAndLoadGive) {
    const RestCase cases[] = {{"centred", 0.0f, 0.5f}, {"noseHeavyLowTarget", 0.3f, 0.3f}};
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ground();
        Car car = MakeCar();
        car.body->SetCenterOfMass({0.0f, 0.4f, c.comForward});
        for (auto* w : car.wheels) w->suspensionSpring.targetPosition = c.target;
        Steps(StepsFor(4.0f));
        // Statics: the wheels carry the weight, split between the axles by the lever rule.
        const float weight = kMass * 9.81f;
        const float frontShare = (kHalfBase + c.comForward) / (2.0f * kHalfBase);
        float front = 0.0f, total = 0.0f, sprung = 0.0f;
        for (int i = 0; i < 4; ++i) {
            WheelHit hit;
            ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
            total += hit.force;
            if (i == FL || i == FR) front += hit.force;
            sprung += car.wheels[i]->sprungMass();
            // Each wheel rests where its spring holds its sprung mass: at the target.
            const float compression =
                1.0f - (car.wheels[i]->transform()->position().y - kRadius - hit.point.y) / 0.3f;
            EXPECT_NEAR(compression, c.target, 0.02f) << i;
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        }
        EXPECT_NEAR(total, weight, 0.01f * weight);
        EXPECT_NEAR(front, weight * frontShare, 0.02f * weight);
        EXPECT_NEAR(sprung, kMass, 1e-2f);
        EXPECT_NEAR(car.wheels[FL]->sprungMass(), kMass * frontShare / 2.0f, 1.0f);
        EXPECT_LT(car.body->velocity().Magnitude(), 0.01f);
        Object::DestroyImmediate(car.body->gameObject());
    }
}

TEST_F(WheelCarTest, MotorTorqueDrivesWithNegativeSlipOnTheDrivenWheels) {
    Ground();
    Car car = MakeCar();
    Steps(StepsFor(1.0f));
    car.Motor(600.0f, {RL, RR});
    float prevSpeed = car.ForwardSpeed();
    for (int i = 0; i < StepsFor(6.0f); ++i) {
        Steps(1);
        ASSERT_GE(car.ForwardSpeed(), prevSpeed - 1e-3f) << "step " << i;
        prevSpeed = car.ForwardSpeed();
    }
    // 1,200 N m over 0.34 m is ~3,500 N: about 2.5 m/s^2 for 1,400 kg plus four wheels.
    EXPECT_GT(car.ForwardSpeed(), 12.0f);
    EXPECT_LT(car.ForwardSpeed(), 16.0f);
    WheelHit rear, front;
    ASSERT_TRUE(car.wheels[RL]->GetGroundHit(rear));
    ASSERT_TRUE(car.wheels[FL]->GetGroundHit(front));
    EXPECT_LT(rear.forwardSlip, -0.01f);
    EXPECT_GT(rear.forwardSlip, -car.wheels[RL]->forwardFriction.extremumSlip);
    EXPECT_LT(std::fabs(front.forwardSlip), 0.2f * std::fabs(rear.forwardSlip));
    // The driven wheel turns a little faster than the car moves; rpm agrees with that.
    const float rollingRpm = car.ForwardSpeed() / kRadius * 60.0f / (2.0f * Mathf::PI);
    EXPECT_GT(car.wheels[RL]->rpm(), rollingRpm);
    EXPECT_NEAR(car.wheels[FL]->rpm(), rollingRpm, 0.02f * rollingRpm);
    // Straight ahead: no drift sideways, no yaw.
    EXPECT_NEAR(car.position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car.forward().x, 0.0f, 0.01f);
}

TEST_F(WheelCarTest, BrakesToAStopWithoutSlidingBackThroughZero) {
    for (float brake : {1500.0f, 8000.0f}) {
        SCOPED_TRACE(brake);
        Ground();
        Car car = MakeCar();
        Steps(StepsFor(0.5f));
        car.Motor(900.0f, {RL, RR});
        while (car.ForwardSpeed() < 15.0f) Steps(1);
        car.Motor(0.0f, {RL, RR});
        car.Brake(brake, {FL, FR, RL, RR});
        // The body may rock on its springs as it stops; what must not go backwards is the
        // car on the road: the ground point between its wheels.
        float lowest = 1e9f, lowestBody = 1e9f;
        int stoppedAt = -1;
        for (int i = 0; i < StepsFor(8.0f); ++i) {
            Steps(1);
            Vec3 ground;
            for (auto* w : car.wheels) {
                WheelHit hit;
                ASSERT_TRUE(w->GetGroundHit(hit));
                ground += hit.point * 0.25f;
            }
            lowest = std::min(lowest, Vec3::Dot(car.body->GetPointVelocity(ground), car.forward()));
            lowestBody = std::min(lowestBody, car.ForwardSpeed());
            if (stoppedAt < 0 && std::fabs(car.ForwardSpeed()) < 0.01f) stoppedAt = i;
        }
        EXPECT_GE(lowest, -0.01f);
        EXPECT_GE(lowestBody, -0.2f);  // the rebound of the nose dive, and no more
        ASSERT_GE(stoppedAt, 0);
        EXPECT_LT(car.body->velocity().Magnitude(), 0.01f);
        for (auto* w : car.wheels) EXPECT_EQ(w->rpm(), 0.0f);
        const Vec3 parked = car.position();
        Steps(StepsFor(2.0f));
        EXPECT_LT((car.position() - parked).Magnitude(), 0.005f);
        Object::DestroyImmediate(car.body->gameObject());
    }
}

TEST_F(WheelCarTest, PositiveSteerTurnsRight) {
    for (float steer : {15.0f, -15.0f}) {
        SCOPED_TRACE(steer);
        Ground();
        Car car = MakeCar();
        Steps(StepsFor(0.5f));
        car.Motor(500.0f, {RL, RR});
        while (car.ForwardSpeed() < 10.0f) Steps(1);
        car.Motor(120.0f, {RL, RR});
        car.Steer(steer);
        Steps(StepsFor(1.5f));
        const float sign = steer > 0.0f ? 1.0f : -1.0f;
        // Left-handed, +Y up: a right turn is a positive yaw rate and the heading swings from
        // +Z towards +X; the car ends up to the right of where it started.
        EXPECT_GT(car.body->angularVelocity().y * sign, 0.2f);
        EXPECT_GT(car.forward().x * sign, 0.3f);
        EXPECT_GT(car.position().x * sign, 1.0f);
        Object::DestroyImmediate(car.body->gameObject());
    }
}

TEST_F(WheelCarTest, HandbrakeAtSpeedWithSteerSwingsTheTailIntoASlide) {
    Ground();
    Car car = MakeCar();
    Steps(StepsFor(0.5f));
    car.Motor(900.0f, {RL, RR});
    while (car.ForwardSpeed() < 20.0f) Steps(1);
    car.Motor(0.0f, {RL, RR});
    car.Steer(20.0f);
    car.Brake(6000.0f, {RL, RR});
    const float asymptote = car.wheels[RL]->sidewaysFriction.asymptoteSlip;
    float mostSlip = 0.0f;
    float mostYawRate = 0.0f;
    for (int i = 0; i < StepsFor(1.5f); ++i) {
        Steps(1);
        WheelHit hit;
        if (car.wheels[RL]->GetGroundHit(hit))
            mostSlip = std::max(mostSlip, std::fabs(hit.sidewaysSlip));
        mostYawRate = std::max(mostYawRate, car.body->angularVelocity().y);
        EXPECT_EQ(car.wheels[RL]->rpm(), 0.0f);  // locked
    }
    EXPECT_GT(mostSlip, asymptote);
    EXPECT_GT(mostYawRate, 0.5f);  // rotating right, into the steer
    // The tail came round: the car points well away from where it is going.
    const Vec3 v = car.body->velocity();
    EXPECT_GT(Vec3::Angle(Vec3(v.x, 0.0f, v.z), car.forward()), 20.0f);
}

TEST_F(WheelCarTest, AtEightyMetresPerSecondItRunsStraightAndSteady) {
    Ground();
    Car car = MakeCar();
    Steps(StepsFor(0.5f));
    car.body->SetVelocity({0.0f, 0.0f, 80.0f});  // the wheels spin up from the road
    car.Motor(350.0f, {RL, RR});
    float worstPitch = 0.0f, worstRoll = 0.0f;
    float slipMin = 1.0f, slipMax = -1.0f;
    for (int i = 0; i < StepsFor(4.0f); ++i) {
        Steps(1);
        for (auto* w : car.wheels) ASSERT_TRUE(w->isGrounded()) << "step " << i;
        if (i < StepsFor(1.0f)) continue;
        worstPitch = std::max(worstPitch, std::fabs(car.body->angularVelocity().x));
        worstRoll = std::max(worstRoll, std::fabs(car.body->angularVelocity().z));
        WheelHit hit;
        car.wheels[RL]->GetGroundHit(hit);
        slipMin = std::min(slipMin, hit.forwardSlip);
        slipMax = std::max(slipMax, hit.forwardSlip);
    }
    EXPECT_GT(car.ForwardSpeed(), 75.0f);
    EXPECT_NEAR(car.position().x, 0.0f, 0.05f);
    EXPECT_LT(worstPitch, 0.02f);
    EXPECT_LT(worstRoll, 0.02f);
    EXPECT_LT(slipMax, 0.0f);  // driving, and settled: no ringing between signs
    EXPECT_LT(slipMax - slipMin, 0.01f);
    // The free front wheels roll with the road, less the slip their damping costs.
    const float rollingRpm = car.ForwardSpeed() / kRadius * 60.0f / (2.0f * Mathf::PI);
    EXPECT_NEAR(car.wheels[FL]->rpm(), rollingRpm, 0.02f * rollingRpm);

    // A touch of steer at that speed (a 1.5 km circle if the tyres did not slip) turns
    // gently without sliding or spinning.
    car.Steer(0.1f);
    float leastYaw = 1.0f, mostYaw = 0.0f, mostSlide = 0.0f;
    for (int i = 0; i < StepsFor(2.0f); ++i) {
        Steps(1);
        if (i < StepsFor(0.5f)) continue;
        const float yaw = car.body->angularVelocity().y;
        leastYaw = std::min(leastYaw, yaw);
        mostYaw = std::max(mostYaw, yaw);
        const Vec3 v = car.body->velocity();
        mostSlide = std::max(mostSlide, Vec3::Angle(Vec3(v.x, 0.0f, v.z), car.forward()));
    }
    EXPECT_GT(leastYaw, 0.005f);
    EXPECT_LT(mostYaw, 80.0f * 0.1f * Mathf::Deg2Rad / (2.0f * kHalfBase));  // no oversteer
    EXPECT_LT(mostSlide, 2.0f);
}

struct SlopeCase {
    const char* name;
    float yaw;  // car heading about +Y; 0 faces down the slope
};

TEST_F(WheelCarTest, ParkedOnAFifteenDegreeSlopeWithBrakesItHolds) {
    const SlopeCase cases[] = {{"noseDown", 0.0f}, {"noseUp", 180.0f}, {"across", 90.0f}};
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Ground pitched 15 degrees: +Z runs downhill.
        const Quat tilt = Quat::AngleAxis(15.0f, Vec3::Right());
        GameObject* ground = Ground(15.0f);
        Car car = MakeCar({}, tilt * Quat::AngleAxis(c.yaw, Vec3::Up()));
        car.Brake(2500.0f, {FL, FR, RL, RR});
        Steps(StepsFor(1.5f));
        const Vec3 start = car.position();
        for (int i = 0; i < StepsFor(10.0f); ++i) Steps(1);
        EXPECT_LT((car.position() - start).Magnitude(), 0.05f);
        for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());
        Object::DestroyImmediate(car.body->gameObject());
        Object::DestroyImmediate(ground);
    }
}

TEST_F(WheelCarTest, FreeWheelsRollDownTheSlope) {
    Ground(15.0f);
    Car car = MakeCar({}, Quat::AngleAxis(15.0f, Vec3::Right()));
    Steps(StepsFor(3.0f));
    // Close to g sin(15) * t less the wheels' spin-up and damping.
    EXPECT_GT(car.ForwardSpeed(), 0.8f * 9.81f * std::sin(15.0f * Mathf::Deg2Rad) * 3.0f);
}

struct RestSetup {
    const char* name;
    float frontTarget, rearTarget;  // unequal targets leave the body pitched
    float frontTravel, rearTravel;
};

TEST_F(WheelCarTest, AtRestWithoutInputItNeitherCreepsNorJitters) {
    const RestSetup setups[] = {{"level", 0.5f, 0.5f, 0.3f, 0.3f},
                                {"noseDown", 0.7f, 0.3f, 0.3f, 0.3f},
                                {"tailDown", 0.4f, 0.6f, 0.2f, 0.35f}};
    for (const RestSetup& c : setups) {
        SCOPED_TRACE(c.name);
        Ground();
        Car car = MakeCar({}, Quat::Identity(), 0.6f);  // dropped from a little above its rest
        for (int i : {FL, FR}) {
            car.wheels[i]->suspensionSpring.targetPosition = c.frontTarget;
            car.wheels[i]->suspensionDistance = c.frontTravel;
        }
        for (int i : {RL, RR}) {
            car.wheels[i]->suspensionSpring.targetPosition = c.rearTarget;
            car.wheels[i]->suspensionDistance = c.rearTravel;
        }
        Steps(StepsFor(2.0f));
        const Vec3 start = car.position();
        const Quat startRotation = car.body->rotation();
        float fastest = 0.0f;
        for (int i = 0; i < StepsFor(10.0f); ++i) {
            Steps(1);
            fastest = std::max(fastest, car.body->velocity().Magnitude());
        }
        EXPECT_LT((car.position() - start).Magnitude(), 0.01f);
        EXPECT_LT(Quat::Angle(car.body->rotation(), startRotation), 0.05f);
        EXPECT_LT(fastest, 0.005f);
        for (auto* w : car.wheels) EXPECT_LT(std::fabs(w->rpm()), 0.05f);
        Object::DestroyImmediate(car.body->gameObject());
    }
}

}  // namespace
