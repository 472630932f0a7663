// Tilt pushed in by the platform (the page's orientation and motion events in a browser),
// read back the way the touch controls read it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/DeviceTilt.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"

namespace engine::test {
namespace {

constexpr double kG = 9.80665;

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

TEST(DeviceTilt, OrientationAnglesAndMotionReadingsOfOnePoseGiveOneGravity) {
    // One physical pose each, as orientation angles and as the reading of a motion sensor
    // (which measures the table pushing up: the world's up times g).
    struct Pose {
        const char* name;
        double beta, gamma;
        Vec3 up;  // the world's up on the device's axes
        Vec3 gravity;
    };
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2.0;
    const Pose poses[] = {
        {"face up on a table", 0, 0, {0, 0, 1}, {0, 0, -1}},
        {"held upright", 90, 0, {0, 1, 0}, {0, -1, 0}},
        {"right edge 30 deg down",
         0,
         30,
         {float(-s30), 0, float(c30)},
         {float(s30), 0, float(-c30)}},
        {"left edge 30 deg down",
         0,
         -30,
         {float(s30), 0, float(c30)},
         {float(-s30), 0, float(-c30)}},
        {"top 30 deg up", 30, 0, {0, float(s30), float(c30)}, {0, float(-s30), float(-c30)}},
    };
    for (const Pose& p : poses) {
        ExpectNear(DeviceTiltBackend::FromOrientation(p.beta, p.gamma), p.gravity, p.name);
        ExpectNear(DeviceTiltBackend::FromMotion(p.up.x * kG, p.up.y * kG, p.up.z * kG), p.gravity,
                   p.name);
    }
}

TEST(DeviceTilt, TurnsWithTheScreen) {
    // A phone held as a wheel in landscape, right-hand side of the screen 30 degrees down.
    // With the screen turned 90 deg counter-clockwise, the screen's right is the device's -y.
    const Vec3 device(0.0f, -0.5f, -0.866f);
    ExpectNear(DeviceTiltBackend::ToScreen(device, 90), Vec3(0.5f, 0.0f, -0.866f), "90");
    ExpectNear(DeviceTiltBackend::ToScreen(Vec3(0.0f, 0.5f, -0.866f), 270),
               Vec3(0.5f, 0.0f, -0.866f), "270");
    ExpectNear(DeviceTiltBackend::ToScreen(Vec3(0.0f, 0.5f, -0.866f), -90),
               Vec3(0.5f, 0.0f, -0.866f), "-90");
    ExpectNear(DeviceTiltBackend::ToScreen(Vec3(0.5f, 0.2f, -0.8f), 180), Vec3(-0.5f, -0.2f, -0.8f),
               "180");
    ExpectNear(DeviceTiltBackend::ToScreen(Vec3(0.5f, 0.2f, -0.8f), 0), Vec3(0.5f, 0.2f, -0.8f),
               "0");
}

class DeviceTiltInput : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        tilt = static_cast<DeviceTiltBackend*>(
            Input::AddBackend(std::make_unique<DeviceTiltBackend>()));
    }
    void TearDown() override { Input::Reset(); }
    void NextFrame() { Input::BeginFrame(t += 0.016f, 0.016f); }

    DeviceTiltBackend* tilt = nullptr;
    float t = 0.0f;
};

TEST_F(DeviceTiltInput, IsAnAccelerometerOnlyFromTheFirstRealReading) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    NextFrame();
    EXPECT_FALSE(Input::accelerometerPresent());
    // What a browser without sensors sends: nulls (zeros) and nothing usable.
    tilt->OrientationChanged(0, 0);
    tilt->MotionChanged(0, 0, 0);
    tilt->OrientationChanged(nan, 10);
    tilt->MotionChanged(1, nan, 9);
    NextFrame();
    EXPECT_FALSE(Input::accelerometerPresent());
    ExpectNear(Input::acceleration(), Vec3(), "nothing yet");

    tilt->OrientationChanged(0, 30);
    NextFrame();
    EXPECT_TRUE(Input::accelerometerPresent());
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5);
    // Once real, a level device reads level.
    tilt->OrientationChanged(0, 0);
    NextFrame();
    ExpectNear(Input::acceleration(), Vec3(0, 0, -1), "level");
}

TEST_F(DeviceTiltInput, OrientationWinsOverMotionOnceItArrives) {
    tilt->MotionChanged(-0.5 * kG, 0, 0.866 * kG);  // right edge down, by motion
    NextFrame();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-4);
    tilt->OrientationChanged(0, -30);  // left edge down, by orientation
    tilt->MotionChanged(-0.5 * kG, 0, 0.866 * kG);
    NextFrame();
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-4);
    // Turning the screen turns the last reading at once.
    tilt->OrientationChanged(-30, 0);  // top edge down
    tilt->SetScreenAngle(90);
    NextFrame();
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-4);
    EXPECT_NEAR(Input::acceleration().y, 0.0f, 1e-4);
}

}  // namespace
}  // namespace engine::test
