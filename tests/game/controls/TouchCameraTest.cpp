// Phones: which finger turns the camera, and the touch controls' hold on the input record.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/widgets/Image.h"
#include "game/vehicle/CarControllerInput.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;

namespace {

class TouchCamera : public ::testing::Test {
protected:
    void SetUp() override {
        world.rt.AddModule(std::make_unique<engine::UiModule>());
        // A 200 x 200 px button in the bottom-left corner of the 1920 x 1080 screen.
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* button = engine::GameObject::Create("Button", canvas->transform());
        button->AddComponent<engine::RectTransform>()->SetAnchored({0, 0}, {0, 0}, {200, 200});
        button->AddComponent<engine::Image>();

        car = world.MakeCar("Car");
        auto* player = world.MakePlayer("PlayerController_ForMobile");
        ASSERT_TRUE(player->Initialize(car));
        input = World::InputOf(player);
        world.Frames(1);  // lay the canvas out
    }

    static constexpr engine::Vec2 kOnButton{100, 100};
    static constexpr engine::Vec2 kFree{1200, 600};

    PlatformOverride mobile{true};
    World world;
    Vexa::CarController* car = nullptr;
    Vexa::CarControllerInput* input = nullptr;
};

TEST_F(TouchCamera, InterfaceSeesTheButton) {
    EXPECT_TRUE(Vexa::CarControllerInput::IsPointerOverUIObject(kOnButton));
    EXPECT_FALSE(Vexa::CarControllerInput::IsPointerOverUIObject(kFree));
}

TEST_F(TouchCamera, FingerOnAButtonDoesNotTurnTheCamera) {
    world.devices().BeginTouch(0, kOnButton);
    world.Frames(1);
    EXPECT_FALSE(input->ManualCameraRotation());
    world.devices().MoveTouch(0, kOnButton + engine::Vec2(30, 0));
    world.Frames(1);
    EXPECT_FALSE(input->ManualCameraRotation());
}

TEST_F(TouchCamera, FreeFingerTurnsTheCameraByItsMovement) {
    world.devices().BeginTouch(0, kFree);
    world.Frames(1);
    EXPECT_TRUE(input->ManualCameraRotation());
    EXPECT_EQ(input->RotateTouchId, 0);
    world.devices().MoveTouch(0, kFree + engine::Vec2(25, -10));
    world.Frames(1);
    EXPECT_FLOAT_EQ(input->ViewDelta().x, 25.0f);
    EXPECT_FLOAT_EQ(input->ViewDelta().y, -10.0f);
}

TEST_F(TouchCamera, LiftingOneOfTwoFingersHandsTheRotationOn) {
    // Finger 0 turns the camera; finger 1 then lands off the interface.
    world.devices().BeginTouch(0, kFree);
    world.Frames(1);
    world.devices().BeginTouch(1, kFree + engine::Vec2(200, 0));
    world.Frames(1);
    ASSERT_TRUE(input->ManualCameraRotation());
    world.devices().EndTouch(0, kFree);
    world.Frames(2);  // the lifted finger is reported once more, then it is gone
    EXPECT_TRUE(input->ManualCameraRotation());
    EXPECT_EQ(input->RotateTouchId, 1);
    // The remaining finger now sits first in the touch list; its own movement turns the view.
    world.devices().MoveTouch(1, kFree + engine::Vec2(207, 0));
    world.Frames(1);
    EXPECT_FLOAT_EQ(input->ViewDelta().x, 7.0f);
}

TEST_F(TouchCamera, LiftingTheOtherFingerLeavesOnlyAButtonFinger) {
    world.devices().BeginTouch(0, kFree);
    world.Frames(1);
    world.devices().BeginTouch(1, kOnButton);
    world.Frames(1);
    world.devices().EndTouch(0, kFree);
    world.Frames(2);
    EXPECT_FALSE(input->ManualCameraRotation());
    EXPECT_EQ(input->RotateTouchId, -1);
}

TEST_F(TouchCamera, DevicesDoNotOverwriteTouchControlsWhileAFingerIsDown) {
    world.devices().BeginTouch(0, kOnButton);
    world.Frames(1);
    input->SetAcceleration(0.7f);
    input->SetSteer(-1.0f);
    world.Frames(3);
    EXPECT_FLOAT_EQ(input->Acceleration(), 0.7f);
    EXPECT_FLOAT_EQ(input->TargetHorizontal, -1.0f);
    world.devices().EndTouch(0, kOnButton);
    world.Frames(2);
    EXPECT_FLOAT_EQ(input->Acceleration(), 0.0f);  // the keyboard is read again: nothing held
    EXPECT_FLOAT_EQ(input->TargetHorizontal, 0.0f);
}

}  // namespace
