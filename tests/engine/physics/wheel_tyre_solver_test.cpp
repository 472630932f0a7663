// The tyre solver on its own: a 1,400 kg body on four wheels on flat ground, the suspension
// standing in as a constant load and the body's attitude held, so these tests see the tyre
// and wheel-spin maths without the world's contacts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/wheel/TyreSolver.h"

namespace engine {
namespace {

using wheel::BodyMotion;
using wheel::SolveTyres;
using wheel::TyreInput;
using wheel::TyreOutput;

constexpr float kDt = 0.013f;
constexpr float kMass = 1400.0f;
constexpr float kG = 9.81f;

struct Rig {
    BodyMotion body;
    std::array<TyreInput, 4> in;
    std::array<TyreOutput, 4> out;
    Vec3 downhill;  // gravity along the ground (m/s^2)
    Vec3 travelled;
    bool keepYaw = false;

    Rig() {
        // Centre of mass at ground height: with the attitude held, no pitch or roll couples in.
        body.centerOfMass = {0.0f, 0.0f, 0.0f};
        body.inverseMass = 1.0f / kMass;
        body.SetInertia({1.0f / 600.0f, 1.0f / 2300.0f, 1.0f / 2100.0f}, Quat());
        const Vec3 corners[4] = {
            {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            TyreInput& w = in[i];
            w.grounded = true;
            w.patchPoint = w.forcePoint = corners[i];
            w.forward = Vec3::Forward();
            w.sideways = Vec3::Right();
            w.load = kMass * kG / 4.0f;
            w.radius = 0.34f;
            w.inertia = 0.5f * 20.0f * 0.34f * 0.34f;
            w.dampingRate = 0.25f;
        }
    }
    void SetSpeed(float v) {
        body.velocity = Vec3::Forward() * v;
        for (auto& o : out) o.angularVelocity = v / 0.34f;
    }
    void Step(float dt = kDt) {
        const int substeps = body.velocity.Magnitude() < 5.0f ? 5 : 1;
        SolveTyres(body, downhill * kMass, Vec3(), in, out, dt, substeps);
        body.angularVelocity = Vec3(0.0f, keepYaw ? body.angularVelocity.y : 0.0f, 0.0f);
        travelled += body.velocity * dt;
    }
    float Speed() const { return body.velocity.z; }
};

TEST(TyreSolver, AtRestWithoutInputNothingMovesOrSpins) {
    Rig rig;
    for (int i = 0; i < 800; ++i) rig.Step();
    EXPECT_LT(rig.travelled.Magnitude(), 1e-5f);
    for (const auto& o : rig.out) EXPECT_EQ(o.angularVelocity, 0.0f);
}

TEST(TyreSolver, BrakesHoldOnASlopeButFreeWheelsRoll) {
    const float slope = 15.0f * 3.14159265f / 180.0f;
    Rig braked;
    braked.downhill = Vec3::Back() * (kG * std::sin(slope));
    for (auto& w : braked.in) w.brakeTorque = 1500.0f;
    for (int i = 0; i < 770; ++i) braked.Step();  // 10 s
    EXPECT_LT(braked.travelled.Magnitude(), 0.01f);

    Rig rolling;
    rolling.downhill = braked.downhill;
    for (int i = 0; i < 154; ++i) rolling.Step();  // 2 s
    // Free wheels only cost their spin-up inertia: nearly the full g sin(15) * t.
    EXPECT_LT(rolling.Speed(), -0.9f * kG * std::sin(slope) * 2.0f);
}

TEST(TyreSolver, ASlowSlideAndSpinSettleWithoutOvershoot) {
    // Light yaw inertia for the wheel spread (a uniform box with the wheels at its corners):
    // the wheels' grip pushes must not add up to more than the body can take.
    Rig rig;
    rig.keepYaw = true;
    rig.body.SetInertia(
        {1.0f / 600.0f, 12.0f / (kMass * (2.6f * 2.6f + 1.6f * 1.6f)), 1.0f / 2100.0f}, Quat());
    rig.body.velocity = {0.6f, 0.0f, 0.2f};
    rig.body.angularVelocity = {0.0f, 0.4f, 0.0f};
    float prevEnergy = 1e9f;
    for (int i = 0; i < 80; ++i) {
        rig.Step();
        const float energy = rig.body.velocity.SqrMagnitude() +
                             rig.body.angularVelocity.y * rig.body.angularVelocity.y;
        EXPECT_LE(energy, prevEnergy + 1e-6f) << i;
        prevEnergy = energy;
    }
    EXPECT_LT(std::fabs(rig.body.velocity.x), 1e-3f);
    EXPECT_LT(std::fabs(rig.body.angularVelocity.y), 1e-3f);
}

TEST(TyreSolver, DrivenWheelsSlipNegativelyAndSettleWithoutRinging) {
    for (float start : {0.0f, 20.0f, 80.0f}) {
        Rig rig;
        rig.SetSpeed(start);
        rig.in[2].motorTorque = rig.in[3].motorTorque = 500.0f;
        float lastSlip = 0.0f;
        int signFlips = 0;
        for (int i = 0; i < 100; ++i) {
            rig.Step();
            if (i > 5 && (rig.out[2].forwardSlip > 0.0f) != (lastSlip > 0.0f)) ++signFlips;
            lastSlip = rig.out[2].forwardSlip;
        }
        EXPECT_GT(rig.Speed(), start + 0.5f) << start;
        EXPECT_LT(rig.out[2].forwardSlip, -1e-3f) << start;
        EXPECT_GT(rig.out[2].forwardSlip, -0.4f) << start;  // 500 N m is within the grip
        // Free front wheels only slip by what their spin-up and damping cost.
        EXPECT_LT(std::fabs(rig.out[0].forwardSlip), 0.2f * std::fabs(rig.out[2].forwardSlip));
        EXPECT_EQ(signFlips, 0) << start;
        // The traction matches the torque left after the wheel's damping, over the radius.
        const float damped = 500.0f - rig.in[2].dampingRate * rig.out[2].angularVelocity;
        EXPECT_NEAR(rig.out[2].forwardForce, damped / 0.34f, 50.0f) << start;
    }
}

TEST(TyreSolver, FullThrottleFromRestSpinsTheWheelsInsideTheGrip) {
    Rig rig;
    rig.in[2].motorTorque = rig.in[3].motorTorque = 4000.0f;  // far beyond the grip
    for (int i = 0; i < 40; ++i) rig.Step();
    const float limit = rig.in[2].forwardFriction.Peak() * rig.in[2].load;
    EXPECT_LT(rig.out[2].forwardSlip, -rig.in[2].forwardFriction.extremumSlip);
    EXPECT_LE(std::fabs(rig.out[2].forwardForce), limit * 1.001f);
    EXPECT_GT(rig.Speed(), 0.5f);
}

TEST(TyreSolver, BrakingStopsWithoutGoingBackwards) {
    for (float brake : {800.0f, 2500.0f, 10000.0f}) {
        Rig rig;
        rig.SetSpeed(15.0f);
        for (auto& w : rig.in) w.brakeTorque = brake;
        float prev = rig.Speed();
        for (int i = 0; i < 1000; ++i) {
            rig.Step();
            ASSERT_LE(rig.Speed(), prev + 1e-4f) << brake << " step " << i;
            ASSERT_GE(rig.Speed(), -1e-4f) << brake << " step " << i;
            prev = rig.Speed();
        }
        EXPECT_LT(std::fabs(rig.Speed()), 1e-3f) << brake;
        for (const auto& o : rig.out) EXPECT_EQ(o.angularVelocity, 0.0f);
    }
}

TEST(TyreSolver, StoppingDistanceHardlyDependsOnTheStepLength) {
    auto distance = [](float dt) {
        Rig rig;
        rig.SetSpeed(25.0f);
        for (auto& w : rig.in) w.brakeTorque = 1200.0f;
        for (float t = 0.0f; t < 8.0f; t += dt) rig.Step(dt);
        return rig.travelled.z;
    };
    const float fine = distance(0.004f);
    EXPECT_NEAR(distance(kDt), fine, 0.03f * fine);
    EXPECT_NEAR(distance(0.02f), fine, 0.05f * fine);
}

TEST(TyreSolver, CombinedForcesStayInsideTheFrictionEllipse) {
    struct Case {
        float vx, vy, spin;  // spin: wheel surface speed
    };
    const Case cases[] = {{20.0f, 8.0f, 0.0f}, {20.0f, -6.0f, 35.0f}, {3.0f, 3.0f, 12.0f},
                          {0.5f, 0.8f, -4.0f}, {40.0f, 10.0f, 20.0f}, {-10.0f, 4.0f, 0.0f}};
    for (const Case& c : cases) {
        Rig rig;
        rig.body.velocity = {c.vy, 0.0f, c.vx};
        for (auto& o : rig.out) o.angularVelocity = c.spin / 0.34f;
        rig.Step();
        for (int i = 0; i < 4; ++i) {
            const float px = rig.in[i].forwardFriction.Peak() * rig.in[i].load;
            const float py = rig.in[i].sidewaysFriction.Peak() * rig.in[i].load;
            const float ax = rig.out[i].forwardForce / px, ay = rig.out[i].sidewaysForce / py;
            EXPECT_LE(ax * ax + ay * ay, 1.0f + 1e-3f) << c.vx << " " << c.vy << " " << c.spin;
            // Sideways force opposes the sideways slide.
            EXPECT_LT(rig.out[i].sidewaysForce * c.vy, 0.0f);
        }
    }
}

// The same sideways slide (20 m/s forwards, 1 m/s sideways: 2.9 degrees) with the wheel rolling,
// driven a little past the forward curve's extremum, and locked: a driven wheel near its
// extremum keeps most of its side grip, a locked one slides and keeps little.
TEST(TyreSolver, ADrivenWheelKeepsItsSideGripALockedOneLosesIt) {
    auto sideForce = [](float surfaceSpeed) {
        Rig rig;
        rig.body.velocity = {1.0f, 0.0f, 20.0f};
        for (auto& o : rig.out) o.angularVelocity = surfaceSpeed / 0.34f;
        rig.Step();
        return std::fabs(rig.out[0].sidewaysForce);
    };
    const float rolling = sideForce(20.0f);
    ASSERT_GT(rolling, 0.0f);
    struct Case {
        const char* name;
        float surfaceSpeed;
        float least, most;  // share of the rolling wheel's side force
    } cases[] = {
        {"driven to 1.2 x the extremum slip", 20.0f / (1.0f - 1.2f * 0.4f), 0.7f, 1.01f},
        {"locked", 0.0f, 0.0f, 0.35f},
    };
    for (const Case& c : cases) {
        const float share = sideForce(c.surfaceSpeed) / rolling;
        EXPECT_GE(share, c.least) << c.name;
        EXPECT_LE(share, c.most) << c.name;
    }
}

}  // namespace
}  // namespace engine
