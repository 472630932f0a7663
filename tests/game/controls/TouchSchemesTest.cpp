// The touch interface on a phone: the schemes' buttons write the player's input by finger,
// hiding a scheme lets go of it, the stored scheme and its cycling, the steering wheel.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/widgets/Text.h"
#include "game/controls/ButtonControls.h"
#include "game/controls/MobileUI.h"
#include "game/controls/SteerWheelControls.h"
#include "game/controls/SteerWheelUI.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using nlohmann::json;

namespace {

json Rect(float x, float y, float size) {
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
            {"pivot", {0.5, 0.5}},     {"anchoredPosition", {x, y}}, {"sizeDelta", {size, size}}};
}
json Fill() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}
json Button(const char* name, int id, float x, float y, const char* type = "ButtonCustom") {
    return {{"name", name},
            {"components",
             json::array({Rect(x, y, 200), {{"type", "Image"}}, {{"type", type}, {"id", id}}})}};
}
json Tag(const char* name) {
    return {{"type", "NameTag"}, {"NameRU", name}, {"NameENG", name}, {"NameCN", name}};
}

// Screen points (1920 x 1080, one canvas unit a pixel).
constexpr engine::Vec2 kAccel{1700, 150};
constexpr engine::Vec2 kHandBrake{1700, 450};
constexpr engine::Vec2 kRight{450, 150};
constexpr engine::Vec2 kFree{960, 800};
constexpr engine::Vec2 kWheel{500, 300};

json Player() {
    json buttons = {
        {"name", "Buttons"},
        {"id", 10},
        {"components", json::array({Fill(),
                                    {{"type", "ButtonControls"},
                                     {"AccelerationBtn", 11},
                                     {"BrakeReverseBtn", 12},
                                     {"LeftSteerBtn", 13},
                                     {"RightSteerBtn", 14},
                                     {"HandBrakeBtn", 15},
                                     {"BoostBtn", 16}},
                                    Tag("Buttons")})},
        {"children",
         json::array({Button("Gas", 11, kAccel.x, kAccel.y), Button("Brake", 12, 1450, 150),
                      Button("Left", 13, 150, 150), Button("Right", 14, kRight.x, kRight.y),
                      Button("HandBrake", 15, kHandBrake.x, kHandBrake.y),
                      Button("Boost", 16, 1450, 450)})}};
    json wheel = {
        {"name", "Wheel"},
        {"id", 20},
        {"components",
         json::array(
             {Fill(),
              {{"type", "SteerWheelControls"}, {"SteerWheelUI", 21}, {"AccelerationBtn", 22}},
              Tag("Wheel")})},
        {"children",
         json::array({{{"name", "Rim"},
                       {"components", json::array({Rect(kWheel.x, kWheel.y, 400),
                                                   {{"type", "Image"}},
                                                   {{"type", "SteerWheelUI"}, {"id", 21}}})}},
                      Button("Gas", 22, kAccel.x, kAccel.y)})}};
    json tilt = {
        {"name", "Tilt"},
        {"id", 30},
        {"components", json::array({Fill(), {{"type", "AccelerometerControls"}}, Tag("Tilt")})}};
    json label = {{"name", "Name"},
                  {"id", 40},
                  {"components", json::array({Rect(300, 1000, 100), {{"type", "Text"}}})}};
    json canvas = {{"name", "Touch"},
                   {"components", json::array({Fill(),
                                               {{"type", "Canvas"}},
                                               {{"type", "MobileUI"},
                                                {"UserInput", 2},
                                                {"AllControls", {10, 20, 30}},
                                                {"CurrentControlText", 40},
                                                {"SelectNextControl", 50}}})},
                   {"children", json::array({buttons, wheel, tilt, label,
                                             Button("Cycle", 50, 100, 1000, "Button")})}};
    return {{"name", "Player"},
            {"id", 1},
            {"components", json::array({{{"type", "CarControllerInput"}, {"id", 2}}})},
            {"children", json::array({canvas})}};
}

class TouchSchemes : public ::testing::Test {
protected:
    void Build(int storedIndex) {
        engine::Prefs::SetInt(Vexa::UI::MobileUI::kIndexKey, storedIndex);
        world.rt.AddModule(std::make_unique<engine::UiModule>());
        root = engine::SceneSerializer::Build(Player(), nullptr, "Player");
        ASSERT_NE(root, nullptr);
        input = root->GetComponent<Vexa::CarControllerInput>();
        ui = root->GetComponentInChildren<Vexa::UI::MobileUI>(true);
        // An input without a car switches its object off; a parked stand-in keeps it on.
        ASSERT_TRUE(input->Initialize(world.MakeCar("Car")));
        world.Frames(2);  // start and lay out
    }
    void Touch(int finger, engine::Vec2 at) {
        world.devices().BeginTouch(finger, at);
        world.Frames(1);
    }
    void Move(int finger, engine::Vec2 to) {
        world.devices().MoveTouch(finger, to);
        world.Frames(1);
    }
    void Lift(int finger, engine::Vec2 at) {
        world.devices().EndTouch(finger, at);
        world.Frames(2);
    }
    std::string Label() const { return root->GetComponentInChildren<engine::Text>(true)->text; }

    PlatformOverride mobile{true};
    World world;
    engine::GameObject* root = nullptr;
    Vexa::CarControllerInput* input = nullptr;
    Vexa::UI::MobileUI* ui = nullptr;
};

TEST_F(TouchSchemes, SlidingOffTheAcceleratorKeepsItSlidingOffTheHandBrakeLetsGo) {
    Build(0);
    Touch(0, kAccel);
    EXPECT_EQ(input->Acceleration(), 1.0f);
    Move(0, kFree);
    EXPECT_EQ(input->Acceleration(), 1.0f) << "held until the finger lifts";
    Lift(0, kFree);
    EXPECT_EQ(input->Acceleration(), 0.0f);

    Touch(1, kHandBrake);
    EXPECT_TRUE(input->HandBrake());
    Move(1, kFree);
    EXPECT_FALSE(input->HandBrake()) << "released as the finger leaves";
    Lift(1, kFree);
}

TEST_F(TouchSchemes, RightButtonSteersRightAndHidingTheSchemeReleasesWhatItHolds) {
    Build(0);
    Touch(0, kAccel);
    Touch(1, kRight);
    EXPECT_EQ(input->TargetHorizontal, 1.0f);
    ui->SelectControl(1);  // the wheel scheme, fingers still down
    world.Frames(1);
    EXPECT_EQ(input->Acceleration(), 0.0f);
    EXPECT_EQ(input->TargetHorizontal, 0.0f);
}

TEST_F(TouchSchemes, TheStoredSchemeIsShownAndCyclingFromTheLastStoresTheFirst) {
    Build(2);
    EXPECT_EQ(ui->SelectedIndex, 2);
    EXPECT_EQ(Label(), "Tilt");
    EXPECT_TRUE(ui->AllControls[2]->gameObject()->activeSelf());
    EXPECT_FALSE(ui->AllControls[0]->gameObject()->activeSelf());
    Touch(0, {100, 1000});  // the cycle button
    Lift(0, {100, 1000});
    EXPECT_EQ(ui->SelectedIndex, 0);
    EXPECT_EQ(engine::Prefs::GetInt(Vexa::UI::MobileUI::kIndexKey), 0);
    EXPECT_EQ(Label(), "Buttons");
    EXPECT_TRUE(ui->AllControls[0]->gameObject()->activeSelf());
    EXPECT_FALSE(ui->AllControls[2]->gameObject()->activeSelf());
}

TEST_F(TouchSchemes, AStoredIndexOutsideTheListIsBroughtIntoRange) {
    Build(7);
    EXPECT_EQ(ui->SelectedIndex, 2);
    EXPECT_TRUE(ui->AllControls[2]->gameObject()->activeSelf());
    ui->OnSelectNextControl();
    EXPECT_EQ(ui->SelectedIndex, 0);
    ui->AllControls.clear();
    ui->OnSelectNextControl();  // nothing to cycle: no endless wrap
    EXPECT_EQ(ui->SelectedIndex, 0);
}

TEST_F(TouchSchemes, TheWheelTurnsWithTheFingerClampsAndComesBack) {
    Build(1);
    auto* wheel = root->GetComponentInChildren<Vexa::UI::SteerWheelUI>(true);
    // A clockwise quarter turn: from right of the centre to below it.
    Touch(0, kWheel + engine::Vec2(150, 0));
    for (int deg = 15; deg <= 90; deg += 15) {
        const float a = -deg * 3.14159265f / 180.0f;
        Move(0, kWheel + engine::Vec2(150 * std::cos(a), 150 * std::sin(a)));
    }
    EXPECT_NEAR(wheel->CurrentSteerAngle, -90.0f, 0.5f);
    EXPECT_NEAR(input->TargetHorizontal, 0.5f, 0.01f);
    // On past half a turn: held at the end.
    for (int deg = 105; deg <= 270; deg += 15) {
        const float a = -deg * 3.14159265f / 180.0f;
        Move(0, kWheel + engine::Vec2(150 * std::cos(a), 150 * std::sin(a)));
    }
    EXPECT_EQ(wheel->CurrentSteerAngle, -180.0f);
    EXPECT_EQ(input->TargetHorizontal, 1.0f);
    world.devices().EndTouch(0);
    world.Frames(24);  // 0.48 s after the release frame
    EXPECT_GT(wheel->CurrentSteerAngle, -180.0f);
    EXPECT_LT(wheel->CurrentSteerAngle, 0.0f);
    world.Frames(2);
    EXPECT_EQ(wheel->CurrentSteerAngle, 0.0f);
    EXPECT_EQ(input->TargetHorizontal, 0.0f);
}

TEST_F(TouchSchemes, AWheelWithoutARangeDoesNotSteer) {
    Build(1);
    auto* wheel = root->GetComponentInChildren<Vexa::UI::SteerWheelUI>(true);
    wheel->MaxSteerWheelAngle = 0.0f;
    wheel->CurrentSteerAngle = 30.0f;
    world.Frames(1);
    EXPECT_EQ(wheel->HorizontalControl(), 0.0f);
    EXPECT_EQ(input->TargetHorizontal, 0.0f);
}

TEST(TouchSchemesDesktop, TheTouchInterfaceIsOffOnADesktop) {
    PlatformOverride desktop{false};
    World world;
    engine::GameObject* root = engine::SceneSerializer::Build(Player(), nullptr, "Player");
    ASSERT_NE(root, nullptr);
    auto* ui = root->GetComponentInChildren<Vexa::UI::MobileUI>(true);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
}

}  // namespace
