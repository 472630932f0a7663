// The player's input record and the actions behind its keys and controller buttons.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using engine::KeyCode;
using Vexa::CarControllerInput;
using Vexa::TurnsStates;

namespace {

class DriverInput : public ::testing::Test {
protected:
    void SetUp() override {
        car = world.MakeCar("Car");
        player = world.MakePlayer();
        // A fatal failure here also skips the test body, so the tests can use the pointers without
        // checking the binding again.
        ASSERT_TRUE(player->Initialize(car));
        input = World::InputOf(player);
        lights = car->GetComponent<Vexa::CarLighting>();
    }
    // Makes the input read the named axes and buttons of the input map instead of its fixed keys.
    // Called before the first frame of a test, so that no frame is read in the other mode.
    void ControllerMode() { input->UseBindingsFromInputManager = true; }

    World world;
    Vexa::CarController* car = nullptr;
    Vexa::PlayerController* player = nullptr;
    CarControllerInput* input = nullptr;
    Vexa::CarLighting* lights = nullptr;
};

TEST_F(DriverInput, SteeringSlewsTowardTheTargetAtItsRate) {
    ControllerMode();
    // At 10 units per second and 0.02 s a frame, steering moves 0.2 per frame.
    input->HorizontalChangeSpeed = 10.0f;
    world.devices().SetNamedAxis("Steer", 1.0f);
    world.Frames(1);  // the target is read after the slew step, so the jump shows next frame
    EXPECT_EQ(input->TargetHorizontal, 1.0f);
    EXPECT_EQ(input->Horizontal(), 0.0f);
    // Four steps of 0.2 give 0.8, and the fifth below reaches the target of 1.
    world.Frames(4);  // 0.08 s after the jump
    EXPECT_NEAR(input->Horizontal(), 0.8f, 1e-4f);
    world.Frames(1);  // 0.1 s
    EXPECT_NEAR(input->Horizontal(), 1.0f, 1e-6f);
    // Three more steps would add 0.6 without a limit; the value has to stop at the target.
    world.Frames(3);
    EXPECT_NEAR(input->Horizontal(), 1.0f, 1e-6f);
    EXPECT_EQ(car->HorizontalControl(), input->Horizontal());
}

TEST_F(DriverInput, NegativeSlewRateHoldsTheSteeringInsteadOfRunningAway) {
    ControllerMode();
    // A step of -0.2 per frame would push steering away from the target, to about -1.8 or beyond
    // after ten frames. It must stay at 0 instead.
    input->HorizontalChangeSpeed = -10.0f;
    world.devices().SetNamedAxis("Steer", 1.0f);
    world.Frames(10);
    EXPECT_EQ(input->Horizontal(), 0.0f);
}

TEST_F(DriverInput, KeyboardVerticalAxisSplitsIntoThrottleAndBrake) {
    // One signed axis feeds two unsigned values: -0.6 gives throttle 0 and brake 0.6, while 0.25
    // gives throttle 0.25 and brake 0. The rows run on the same input without a reset, so the last
    // one also shows that full brake falls back to 0.
    struct Case {
        float vertical, acceleration, brake;
    } cases[] = {{-0.6f, 0.0f, 0.6f},
                 {0.25f, 0.25f, 0.0f},
                 {1.0f, 1.0f, 0.0f},
                 {-1.0f, 0.0f, 1.0f},
                 {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        world.devices().SetNamedAxis("Vertical", c.vertical);
        world.Frames(1);
        EXPECT_FLOAT_EQ(input->Acceleration(), c.acceleration) << c.vertical;
        EXPECT_FLOAT_EQ(input->BrakeReverse(), c.brake) << c.vertical;
    }
}

TEST_F(DriverInput, PitchAndHeldKeys) {
    struct Case {
        bool up, down, hand, boost;
        float pitch;
    } cases[] = {{false, false, false, false, 0.0f},
                 {true, false, true, false, 1.0f},
                 {false, true, false, true, -1.0f},
                 {true, true, true, true, 1.0f}};  // both pitch keys: up wins
    for (const Case& c : cases) {
        // Both pressed and released states are written for the four keys, so nothing stays held
        // from the row before.
        world.devices().SetKey(KeyCode::Keypad8, c.up);
        world.devices().SetKey(KeyCode::Keypad2, c.down);
        world.devices().SetKey(KeyCode::Space, c.hand);
        world.devices().SetKey(KeyCode::LeftAlt, c.boost);
        world.Frames(1);
        EXPECT_EQ(input->Pitch(), c.pitch);
        EXPECT_EQ(input->HandBrake(), c.hand);
        EXPECT_EQ(input->Boost(), c.boost);
    }
}

TEST_F(DriverInput, ControllerModeReadsTheNamedAxesAndButtons) {
    ControllerMode();
    // Throttle and brake have separate axes in this mode, so both can be above zero in the same
    // frame, which the single keyboard axis cannot give.
    world.devices().SetNamedAxis("Acceleration", 0.7f);
    world.devices().SetNamedAxis("BrakeReverse", 0.2f);
    world.devices().SetNamedAxis("Pitch", -0.5f);
    world.devices().SetNamedButton("HandBrake", true);
    world.devices().SetNamedButton("Boost", true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(input->Acceleration(), 0.7f);
    EXPECT_FLOAT_EQ(input->BrakeReverse(), 0.2f);
    EXPECT_FLOAT_EQ(input->Pitch(), -0.5f);
    EXPECT_TRUE(input->HandBrake());
    EXPECT_TRUE(input->Boost());
}

TEST_F(DriverInput, LightKeysToggleTheIndicators) {
    // The rows build on each other: a second press of the same key switches its signal off, while
    // a different key replaces the active one directly. Q after E therefore goes from Right to
    // Left without passing through Off.
    struct Step {
        KeyCode key;
        TurnsStates after;
    } steps[] = {{KeyCode::Q, TurnsStates::Left},  {KeyCode::Q, TurnsStates::Off},
                 {KeyCode::E, TurnsStates::Right}, {KeyCode::Q, TurnsStates::Left},
                 {kKeyX, TurnsStates::Alarm},      {kKeyX, TurnsStates::Off}};
    for (const Step& s : steps) {
        // Tap also releases the key, so the next row counts as a new press even when it uses the
        // same key.
        world.Tap(s.key);
        EXPECT_EQ(lights->CurrentTurnsState(), s.after) << engine::KeyCodeName(s.key);
    }
}

TEST_F(DriverInput, ShiftKeysChangeGearAndTheViewKeyRaisesItsEvent) {
    int views = 0;
    input->OnChangeViewAction.Add([&] { ++views; });
    // The car starts in gear 0, so one press brings it to 1.
    world.Tap(KeyCode::LeftShift);
    EXPECT_EQ(car->CurrentGear(), 1);
    world.Key(KeyCode::C, true);
    // With the frame inside Key, the key is down for six frames, and only the first may raise the
    // event.
    world.Frames(5);  // held: one press, one event
    world.Key(KeyCode::C, false);
    EXPECT_EQ(views, 1);
}

TEST_F(DriverInput, HeldPadRaisesItsActionOnce) {
    ControllerMode();
    // Pad left held for several frames: the left indicator goes on once and stays on.
    world.devices().SetNamedAxis("DpadX", -1.0f);
    // DpadLeftDown marks the frame in which the axis reaches the left side, not the time it is
    // held. It is true now and has to be false again while the pad is still pressed.
    world.Frames(1);
    EXPECT_TRUE(input->DpadLeftDown);
    world.Frames(4);
    EXPECT_FALSE(input->DpadLeftDown);
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Left);
    // Up held: the trailer edge fires in the first frame only.
    world.devices().SetNamedAxis("DpadY", 1.0f);
    world.Frames(1);
    EXPECT_TRUE(input->DpadUpDown);
    world.Frames(1);
    EXPECT_FALSE(input->DpadUpDown);
    // Release and press down: hazard lights.
    world.devices().SetNamedAxis("DpadX", 0.0f);
    world.devices().SetNamedAxis("DpadY", 0.0f);
    // A frame in the centre position separates the two directions, so the press down below starts
    // from a released pad.
    world.Frames(1);
    world.devices().SetNamedAxis("DpadY", -1.0f);
    // The left indicator is still on from the first part, so Alarm has to take over from it.
    world.Frames(1);
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Alarm);
}

TEST_F(DriverInput, ActionsWithoutACarDoNothing) {
    // Unbinding the player clears the input's car, but the car object itself lives on. That is why
    // its gear and lights can still be examined at the end.
    player->Uninitialize();
    // The calls below prove something only if the input really has no car, so the test stops here
    // otherwise.
    ASSERT_EQ(input->Car(), nullptr);
    input->NextGear();
    input->PrevGear();
    input->SwitchLights();
    input->SwitchLeftTurnSignal();
    input->SwitchAlarm();
    input->ConnectTrailer();
    input->ResetCar();
    input->RestoreCar();
    input->TryExitFromCar();
    EXPECT_EQ(car->CurrentGear(), 0);
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Off);
}

TEST_F(DriverInput, MouseTurnsTheCameraAfterTheMoveIsSeen) {
    world.devices().MoveMouse({500, 300}, {40, 0});  // Mouse X = 40 x 0.1 = 4
    // The movement and the decision to rotate are one frame apart. Frame 1 has a delta of 4 but no
    // rotation yet, frame 2 has a delta of 0 and rotates because of frame 1, and frame 3 stops
    // because frame 2 saw no movement.
    world.Frames(1);
    EXPECT_NEAR(input->ViewDelta().x, 4.0f, 1e-4f);
    EXPECT_FALSE(input->ManualCameraRotation());  // judged on the previous frame's delta
    world.Frames(1);
    EXPECT_TRUE(input->ManualCameraRotation());
    EXPECT_EQ(input->ViewDelta().x, 0.0f);
    world.Frames(1);
    EXPECT_FALSE(input->ManualCameraRotation());

    // With this option the held mouse button decides. The mouse does not move here, so the answer
    // follows the button within the same frame.
    input->RotateCameraWithMousePressed = true;
    world.Key(KeyCode::Mouse0, true);
    EXPECT_TRUE(input->ManualCameraRotation());
    world.Key(KeyCode::Mouse0, false);
    EXPECT_FALSE(input->ManualCameraRotation());
}

TEST_F(DriverInput, DestroyingTheInputRaisesItsEvent) {
    int destroyed = 0;
    input->OnDestroyAction.Add([&] { ++destroyed; });
    // The input belongs to the player's object and goes with it. The frame below lets the
    // destruction take place before the count is checked.
    engine::Object::Destroy(player->gameObject());
    world.Frames(1);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
