// Loading the input map: the shipped file, bad bindings, broken files.
#include <string>

#include "InputTestSupport.h"

namespace engine::test {
namespace {

// Each test feeds InputMap a source (a file, JSON text or the built-in defaults), then reads the
// bindings with Find and counts log messages through a LogCapture. Two levels of failure are kept
// apart: a document that can't be used makes the load return false with an error text, while a
// faulty entry inside a good document is only logged and the load still succeeds. A LogCapture has
// to exist before the load whose messages it counts. The fixture turns log echo off for each test
// and on again afterwards.
class InputMapLoad : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(InputMapLoad, ShippedMapLoadsCleanlyWithTheStandardNames) {
    for (const std::string& source : {std::string("file"), std::string("built-in")}) {
        // A new capture for each source, so messages from the file pass can't count against the
        // built-in pass.
        LogCapture log;
        InputMap map;
        std::string error;
        if (source == "file") {
            ASSERT_TRUE(
                InputMap::LoadFile(std::string(CARSANDBOX_CONTENT_DIR) + "/input.json", map, error))
                << error;
        } else {
            map = InputMap::Defaults();
        }
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << source;
        for (const char* name : {"Horizontal", "Vertical", "Jump", "Fire1", "Submit", "Cancel",
                                 "Mouse X", "Mouse Y"}) {
            const auto* bindings = map.Find(name);
            ASSERT_NE(bindings, nullptr) << source << ": " << name;
            EXPECT_FALSE(bindings->empty()) << source << ": " << name;
        }
    }
}

TEST_F(InputMapLoad, DefaultHorizontalIsOnADAndArrowsAndLeftStick) {
    const InputMap map = InputMap::Defaults();
    const auto& h = *map.Find("Horizontal");
    // Both keys must sit on the same binding; A on one and D on another would not count. The order
    // of the bindings is left open.
    auto hasKeys = [&](KeyCode neg, KeyCode pos) {
        for (const auto& b : h)
            if (b.source == InputBinding::Source::Keys && b.negative == neg && b.positive == pos)
                return true;
        return false;
    };
    EXPECT_TRUE(hasKeys(KeyCode::A, KeyCode::D));
    EXPECT_TRUE(hasKeys(KeyCode::LeftArrow, KeyCode::RightArrow));
    bool stick = false;
    for (const auto& b : h)
        stick = stick || (b.source == InputBinding::Source::ControllerAxis &&
                          b.axis == engine::ControllerAxis::LeftX);
    EXPECT_TRUE(stick);
}

TEST_F(InputMapLoad, BadBindingsAreLoggedAndSkippedGoodOnesKept) {
    LogCapture log;
    InputMap map;
    std::string error;
    // Entries are numbered from 0 as written: 0 and 10 are good, 1 to 9 each have one fault, such
    // as an unknown name, two kinds of source at once, or no source at all. Parse still returns
    // true.
    ASSERT_TRUE(InputMap::Parse(R"({"inputs": {"Drive": [
        {"positive": "W"},
        {"positive": "Wx"},
        {"positive": "W", "controllerAxis": "leftx"},
        {"sensitivity": 2},
        {"mouse": "z"},
        {"controllerAxis": "leftz"},
        {"positive": "W", "controllerButton": "a"},
        {"controllerButton": "south"},
        {"virtual": ""},
        "W",
        {"controllerButton": "dpright", "controllerNegativeButton": "dpleft"}
    ], "Broken": 3}})",
                                map, error, "test map"))
        << error;
    const auto* drive = map.Find("Drive");
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(drive->size(), 2u);
    EXPECT_EQ((*drive)[0].positive, KeyCode::W);
    // Kept bindings close up, so entry 10 of the text lands at index 1.
    EXPECT_EQ((*drive)[1].positive, JoystickButtonKey(14));
    EXPECT_EQ((*drive)[1].negative, JoystickButtonKey(13));
    EXPECT_EQ(map.Find("Broken"), nullptr);
    for (int i = 1; i <= 9; ++i) {
        // The space after the number keeps "binding 1 " from also matching a message about binding
        // 10.
        EXPECT_EQ(log.Count(LogLevel::Error, "'Drive' binding " + std::to_string(i) + " "), 1) << i;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "'Broken'"), 1);
    // Nine bad bindings plus "Broken" make ten, so none of them is reported twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 10);
}

TEST_F(InputMapLoad, BadSettingsKeepTheBindingWithDefaults) {
    LogCapture log;
    InputMap map;
    std::string error;
    // Three known settings with unusable values are errors and fall back to their defaults; the
    // misspelled key is only a warning.
    ASSERT_TRUE(InputMap::Parse(R"({"inputs": {"Steer": [
        {"controllerAxis": "leftx", "sensitivity": -1, "deadZone": 1.5, "invert": "yes",
         "sensitivty": 2}
    ]}})",
                                map, error));
    ASSERT_EQ(map.Find("Steer")->size(), 1u);
    const InputBinding& b = map.Find("Steer")->front();
    EXPECT_EQ(b.sensitivity, 1.0f);
    EXPECT_EQ(b.deadZone, 0.19f);
    EXPECT_FALSE(b.invert);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "sensitivty"), 1);
}

TEST_F(InputMapLoad, UnusableFilesFallBackToTheBuiltInMap) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {{"{\"inputs\": [", "not valid JSON"},
                 {"[]", "\"inputs\" object"},
                 {"{\"axes\": {}}", "\"inputs\" object"}};
    for (const Case& c : cases) {
        InputMap map;
        std::string error;
        EXPECT_FALSE(InputMap::Parse(c.text, map, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Created after the loop, so only the fallback's own message is counted.
    LogCapture log;
    const InputMap fallback = InputMap::LoadOrDefaults("/nonexistent/input.json");
    EXPECT_NE(fallback.Find("Horizontal"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/input.json"), 1);
}

}  // namespace
}  // namespace engine::test
