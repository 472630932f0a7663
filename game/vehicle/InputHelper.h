#pragma once
// InputHelper: small input questions shared by the touch controls and the menus.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Vexa {

struct InputHelper {
    // The game never splits the screen between two players.
    static bool InputSupportSplitScreen() { return false; }
    // Escape / Tab went down this frame (menus).
    static bool EscapeWasPresed();
    static bool TabWasPresed();
    // Controller names are not offered to the menus: always false with an empty list.
    static bool GetGamepadNames(std::vector<std::string>& names);
    // The accelerometer is always on where there is one; these exist for the callers.
    static void EnableAccelerometer() {}
    static void DisableAccelerometer() {}
    // The device acceleration in g, or zero without an accelerometer (tilt steering).
    static engine::Vec3 GetAccelerometerData();
    // Desktop: the mouse position. Mobile: the touch nearest to `pos` (squared distance),
    // or zero when no finger is down (on-screen steering wheel).
    static engine::Vec2 GetNearestTouchPosition(const engine::Vec2& pos);
};

}  // namespace Vexa
