// The numbers of the touch steering: tilt to steering, the wheel's signed turn.
#include <gtest/gtest.h>

#include "game/controls/TouchSteering.h"

using namespace Vexa::UI::TouchSteering;

namespace {

struct TiltCase {
    float accelX;
    bool slide;  // a car moving, not in hand brake
    float slideAngle;
    float expected;
};

TEST(TouchSteering, TiltTargetFollowsTheDeadZoneRangeAndSlide) {
    const TiltCase cases[] = {
        {0.05f, false, 0.0f, 0.0f},          // 4.5 degrees: inside the dead zone
        {0.5f, false, 0.0f, 40.0f / 45.0f},  // 45 degrees: (45 - 5) / 45
        {-0.5f, false, 0.0f, -40.0f / 45.0f},
        {-1.0f, false, 0.0f, -1.0f},  // past the range
        {0.0f, true, 18.0f, 0.2f},    // level phone, sliding 18 degrees
        {0.0f, false, 18.0f, 0.0f},   // same slide with the hand brake held
        {1.0f, true, 60.0f, 1.0f},    // slide on top of full tilt stays clamped
    };
    for (const TiltCase& c : cases)
        EXPECT_NEAR(TiltTarget(c.accelX, 5.0f, 45.0f, c.slide, c.slideAngle), c.expected, 1e-4f)
            << "x " << c.accelX << " slide " << c.slideAngle;
    // A zero range is no division by zero.
    EXPECT_EQ(TiltTarget(0.5f, 5.0f, 0.0f, false, 0.0f), 0.0f);
}

TEST(TouchSteering, SlideCountsOnlyForAMovingCarNotGoingBackwards) {
    EXPECT_TRUE(SlideApplies(true, 5.0f, 18.0f));
    EXPECT_FALSE(SlideApplies(false, 5.0f, 18.0f));
    EXPECT_FALSE(SlideApplies(true, 0.5f, 18.0f));
    EXPECT_FALSE(SlideApplies(true, 5.0f, -120.0f));
}

TEST(TouchSteering, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_NEAR(SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle({1, 0}, {-1, 0}), 180.0f, 1e-3f);
    EXPECT_EQ(SignedAngle({0, 0}, {0, 1}), 0.0f);
    // A clockwise quarter turn of the wheel steers half right.
    EXPECT_NEAR(WheelSteer(-90.0f, 180.0f, 0.0f), 0.5f, 1e-6f);
    EXPECT_EQ(WheelSteer(-180.0f, 180.0f, 0.3f), 1.0f);
}

}  // namespace
