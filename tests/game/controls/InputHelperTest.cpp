/*
 * Checks the static input queries against simulated devices. The first test keeps a mouse position
 * and two fingers in place and switches only the platform, which decides whose position is
 * returned. The second checks constant answers and key presses that last one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vehicle/InputHelper.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using Vexa::InputHelper;

namespace {

TEST(InputHelper, NearestTouchOnPhonesMousePositionOnDesktops) {
    World world;
    world.devices().MoveMouseTo({640, 360});
    world.devices().BeginTouch(0, {100, 100});
    world.devices().BeginTouch(1, {900, 500});
    world.Frames(1);
    {
        PlatformOverride mobile(true);
        // Finger 1 is about 71 px away and finger 0 about 828 px, so finger 1 wins.
        EXPECT_EQ(InputHelper::GetNearestTouchPosition({850, 450}), engine::Vec2(900, 500));
        EXPECT_EQ(InputHelper::GetNearestTouchPosition({0, 0}), engine::Vec2(100, 100));
    }
    {
        PlatformOverride desktop(false);
        EXPECT_EQ(InputHelper::GetNearestTouchPosition({0, 0}), engine::Vec2(640, 360));
    }
    world.devices().EndTouch(0);
    world.devices().EndTouch(1);
    // A lifted finger is still reported for one frame, so a second is needed before the touch list
    // is empty.
    world.Frames(2);
    PlatformOverride mobile(true);
    EXPECT_EQ(InputHelper::GetNearestTouchPosition({850, 450}), engine::Vec2::Zero());
}

TEST(InputHelper, FixedAnswers) {
    World world;
    // The old entry shows that the list is cleared even though the call returns false.
    std::vector<std::string> names{"left over"};
    EXPECT_FALSE(InputHelper::GetGamepadNames(names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(InputHelper::InputSupportSplitScreen());
    EXPECT_EQ(InputHelper::GetAccelerometerData(), engine::Vec3::Zero());  // no accelerometer
    world.Tap(engine::KeyCode::Tab);
    EXPECT_FALSE(InputHelper::TabWasPresed());  // only in the frame it went down
    world.devices().SetKey(engine::KeyCode::Escape, true);
    world.Frames(1);
    EXPECT_TRUE(InputHelper::EscapeWasPresed());
}

}  // namespace
