/*
 * Translates controller axes and buttons to and from their text names. Two constant tables hold
 * the names, and a name's position in its table is the enum value or button index, so both
 * directions share the same data. Lookups from text scan a table without regard to letter case and
 * give nullopt when nothing matches; lookups from a number are range-checked and give an empty
 * view outside the table.
 */
#include "engine/input/Controller.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Indexed by ControllerAxis, so the order must follow the enum: swapping two entries would make a
// name resolve to the wrong axis.
constexpr std::array<std::string_view, kControllerAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

constexpr std::array<std::string_view, kJoystickButtonCount> kButtonNames = {"a",
                                                                             "b",
                                                                             "x",
                                                                             "y",
                                                                             "back",
                                                                             "guide",
                                                                             "start",
                                                                             "leftstick",
                                                                             "rightstick",
                                                                             "leftshoulder",
                                                                             "rightshoulder",
                                                                             "dpup",
                                                                             "dpdown",
                                                                             "dpleft",
                                                                             "dpright",
                                                                             "misc1",
                                                                             "paddle1",
                                                                             "paddle2",
                                                                             "paddle3",
                                                                             "paddle4"};

// Table names are lower case.
bool MatchesLower(std::string_view lower, std::string_view name) {
    if (lower.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        // std::tolower needs a value in unsigned char range, hence the cast: a plain char may be
        // negative for non-ASCII text. The table side is already lower case, so "LeftX" matches
        // "leftx".
        if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name) {
    for (int i = 0; i < kControllerAxisCount; ++i) {
        if (MatchesLower(kAxisNames[i], name)) return static_cast<ControllerAxis>(i);
    }
    return std::nullopt;
}

std::string_view ControllerAxisName(ControllerAxis axis) {
    const int i = static_cast<int>(axis);
    // The check also turns away Count, whose value 6 is one past the last entry.
    return i >= 0 && i < kControllerAxisCount ? kAxisNames[i] : std::string_view();
}

std::optional<int> ControllerButtonFromName(std::string_view name) {
    for (int i = 0; i < kJoystickButtonCount; ++i) {
        // The table index is the button number: "DPUP" matches at i = 11 and returns 11.
        if (MatchesLower(kButtonNames[i], name)) return i;
    }
    return std::nullopt;
}

std::string_view ControllerButtonName(int button) {
    return button >= 0 && button < kJoystickButtonCount ? kButtonNames[button] : std::string_view();
}

}  // namespace engine
