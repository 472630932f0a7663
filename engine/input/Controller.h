#pragma once
// Game-controller axes and buttons, named the way the SDL game-controller database names
// them ("leftx", "righttrigger", "a", "leftshoulder", "dpup"). Button n is the key code
// JoystickButton<n>, so a controller button works anywhere a key does.
#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// Same order as SDL's controller axes.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kControllerAxisCount = static_cast<int>(ControllerAxis::Count);

// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger" (any letter case).
std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name);
std::string_view ControllerAxisName(ControllerAxis axis);

// Button index in SDL order (0 "a", 1 "b", 2 "x", 3 "y", 4 "back", 5 "guide", 6 "start",
// 7 "leftstick", 8 "rightstick", 9 "leftshoulder", 10 "rightshoulder", 11 "dpup",
// 12 "dpdown", 13 "dpleft", 14 "dpright", 15 "misc1", 16..19 "paddle1".."paddle4");
// nullopt for other names.
std::optional<int> ControllerButtonFromName(std::string_view name);
// "a".. for 0..19; empty outside.
std::string_view ControllerButtonName(int button);

}  // namespace engine
