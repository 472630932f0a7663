#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "engine/physics/Joint.h"
#include "engine/physics/wheel/Suspension.h"

namespace engine {
namespace {

using wheel::DistributeSprungMass;
using wheel::SuspensionForce;

TEST(WheelSuspension, RestsAtTargetUnderItsSprungMassAndNeverPulls) {
    const JointSpring s{35000.0f, 4500.0f, 0.5f};
    const float g = 9.81f;
    EXPECT_NEAR(SuspensionForce(s, 0.3f, 350.0f, g, 0.5f, 0.0f), 350.0f * g, 1e-2f);
    // Each extra 10 % of travel adds spring * 0.1 * travel; compressing adds damping.
    EXPECT_NEAR(SuspensionForce(s, 0.3f, 350.0f, g, 0.6f, 0.0f) -
                    SuspensionForce(s, 0.3f, 350.0f, g, 0.5f, 0.0f),
                35000.0f * 0.1f * 0.3f, 0.5f);
    EXPECT_NEAR(SuspensionForce(s, 0.3f, 350.0f, g, 0.5f, 0.2f) -
                    SuspensionForce(s, 0.3f, 350.0f, g, 0.5f, 0.0f),
                4500.0f * 0.2f, 0.5f);
    // Fully extended and rebounding fast: the result is zero, not a pull.
    EXPECT_EQ(SuspensionForce(s, 0.3f, 350.0f, g, 0.0f, -2.0f), 0.0f);
}

// Shares must add to the mass and balance about the centre of mass.
void ExpectBalanced(const std::vector<Vec3>& offsets, const std::vector<float>& m, float mass) {
    EXPECT_NEAR(std::accumulate(m.begin(), m.end(), 0.0f), mass, mass * 1e-5f);
    Vec3 moment;
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_GE(m[i], 0.0f);
        moment += offsets[i] * m[i];
    }
    EXPECT_NEAR(moment.x, 0.0f, mass * 1e-4f);
    EXPECT_NEAR(moment.z, 0.0f, mass * 1e-4f);
}

TEST(WheelSprungMass, FourWheelsFollowTheCentreOfMass) {
    const float mass = 1400.0f;
    // Centred: an even split.
    std::vector<Vec3> box = {
        {-0.8f, -0.4f, 1.3f}, {0.8f, -0.4f, 1.3f}, {-0.8f, -0.4f, -1.3f}, {0.8f, -0.4f, -1.3f}};
    std::vector<float> m(4);
    DistributeSprungMass(box, Vec3::Up(), mass, m);
    for (float v : m) EXPECT_NEAR(v, 350.0f, 1e-3f);

    // Centre of mass 0.3 m towards the front axle: front wheels carry (1.3 + 0.3) / 2.6 of it.
    std::vector<Vec3> shifted = box;
    for (Vec3& o : shifted) o.z -= 0.3f;
    DistributeSprungMass(shifted, Vec3::Up(), mass, m);
    ExpectBalanced(shifted, m, mass);
    EXPECT_NEAR(m[0] + m[1], mass * 1.6f / 2.6f, 0.5f);
    EXPECT_NEAR(m[0], m[1], 1e-3f);

    // Also off to the side, and with a wider rear track.
    std::vector<Vec3> odd = {
        {-0.7f, -0.4f, 1.1f}, {0.9f, -0.4f, 1.1f}, {-1.0f, -0.3f, -1.5f}, {0.8f, -0.3f, -1.5f}};
    DistributeSprungMass(odd, Vec3::Up(), mass, m);
    ExpectBalanced(odd, m, mass);
}

TEST(WheelSprungMass, InLineWheelsAndOddCounts) {
    // A two-wheeler: lever rule along the line, nothing asked of the sideways balance.
    std::vector<Vec3> bike = {{0.0f, -0.3f, 0.8f}, {0.0f, -0.3f, -0.6f}};
    std::vector<float> m(2);
    DistributeSprungMass(bike, Vec3::Up(), 200.0f, m);
    EXPECT_NEAR(m[0], 200.0f * 0.6f / 1.4f, 1e-2f);
    EXPECT_NEAR(m[1], 200.0f * 0.8f / 1.4f, 1e-2f);

    // One wheel carries everything; three wheels balance exactly.
    std::vector<float> one(1);
    DistributeSprungMass(std::vector<Vec3>{{0.3f, 0.0f, 2.0f}}, Vec3::Up(), 90.0f, one);
    EXPECT_FLOAT_EQ(one[0], 90.0f);
    std::vector<Vec3> trike = {{0.0f, 0.0f, 1.2f}, {-0.6f, 0.0f, -0.5f}, {0.6f, 0.0f, -0.5f}};
    std::vector<float> t(3);
    DistributeSprungMass(trike, Vec3::Up(), 300.0f, t);
    ExpectBalanced(trike, t, 300.0f);

    // A trailer hitched far ahead of its axle: the centre of mass is outside the wheels,
    // shares clamp at zero instead of going negative and still add up.
    std::vector<Vec3> trailer = {
        {-0.9f, -0.5f, -3.0f}, {0.9f, -0.5f, -3.0f}, {-0.9f, -0.5f, -2.0f}, {0.9f, -0.5f, -2.0f}};
    std::vector<float> tr(4);
    DistributeSprungMass(trailer, Vec3::Up(), 800.0f, tr);
    float sum = 0.0f;
    for (float v : tr) {
        EXPECT_GE(v, 0.0f);
        sum += v;
    }
    EXPECT_NEAR(sum, 800.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
