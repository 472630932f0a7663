// Key names as designers write them in the input map and in timelines.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Key names are turned into codes and back, first for chosen spellings and then for the whole
// range of codes. Letter case is ignored, but the name must otherwise match in full: "leftshift"
// is found, "Left Shift" is not. Unknown and empty names give KeyCode::None rather than an error.
TEST(KeyCodeNames, NamesAndCodesMatch) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"W", KeyCode::W},
                 {"w", KeyCode::W},
                 {"Space", KeyCode::Space},
                 {"leftshift", KeyCode::LeftShift},
                 {"RightShift", KeyCode::RightShift},
                 {"LeftAlt", KeyCode::LeftAlt},
                 {"Keypad8", KeyCode::Keypad8},
                 {"Alpha0", KeyCode::Alpha0},
                 {"F2", KeyCode::F2},
                 {"Escape", KeyCode::Escape},
                 {"Mouse0", KeyCode::Mouse0},
                 {"JoystickButton19", KeyCode::JoystickButton19},
                 {"", KeyCode::None},
                 {"None", KeyCode::None},
                 {"Left Shift", KeyCode::None},
                 {"F16", KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // The round trip also catches two codes that share a name, since the name can lead back to
    // only one of them.
    for (int k = 0; k < kKeyCodeCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::UpArrow), "UpArrow");
    // Every letter is named by itself (the name table is built from a macro list).
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name(1, letter);
        // Relies on the letter codes being consecutive: 'C' - 'A' is 2, so C must be two after A.
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
        EXPECT_EQ(KeyCodeName(key), name);
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    // Count is no key, so it gets the name of None.
    EXPECT_EQ(KeyCodeName(KeyCode::Count), "None");
}

// Valid numbers are 0 to 6 for the mouse and 0 to 19 for the joystick; one step outside gives
// None, not a neighbouring key.
TEST(KeyCodeNames, ButtonNumbersMapIntoTheirRanges) {
    EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
    EXPECT_EQ(MouseButtonKey(6), KeyCode::Mouse6);
    EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
    EXPECT_EQ(MouseButtonKey(-1), KeyCode::None);
    EXPECT_EQ(JoystickButtonKey(0), KeyCode::JoystickButton0);
    EXPECT_EQ(JoystickButtonKey(19), KeyCode::JoystickButton19);
    EXPECT_EQ(JoystickButtonKey(20), KeyCode::None);
}

}  // namespace
}  // namespace engine
