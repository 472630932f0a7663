// The SDL backend fed with made-up SDL events, as the host's event pump would deliver them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Controller.h"
#include "engine/input/InputDevices.h"
#include "engine/input/sdl/InputBackendSdl.h"
#include "engine/input/sdl/SdlConvert.h"

namespace engine::test {
namespace {

// Hand-built SDL events go through InputBackendSdl::HandleEvent, which writes to the shared
// InputDevices; AdvanceFrame then turns what has gathered into the state of one frame, and the
// tests read that. Make has to run before any of the event helpers, since they use the backend it
// creates. Events sent between two AdvanceFrame calls belong to the same frame interval. The last
// two tests need no backend and check the conversion functions directly.
class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    // 800 x 600 points drawn at twice the pixels (a high-density display).
    void Make(bool emulateTouch) {
        InputBackendSdl::Options o;
        o.emulateTouchWithMouse = emulateTouch;
        backend = std::make_unique<InputBackendSdl>(o, &devices);
        // Events carry points and the devices hold pixels, so every mouse position and movement
        // below is doubled.
        backend->SetWindowSize(800, 600, 1600, 1200);
    }

    // Only the scancode is filled in, so a lookup by key symbol would find nothing. A non-zero
    // repeat marks the event as auto-repeat. This helper also checks that the backend reports key
    // events as handled.
    void Key(SDL_Scancode sc, bool down, int repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = static_cast<Uint8>(repeat);
        EXPECT_TRUE(backend->HandleEvent(e));
    }
    // Coordinates are in window points from the top left, as SDL gives them. The which value tells
    // a real mouse from the one SDL makes up from touches.
    void MouseButton(int button, bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        backend->HandleEvent(e);
    }
    void MouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        backend->HandleEvent(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        backend->HandleEvent(e);
    }
    // The pad is named by its SDL instance id, which need not be small or start at 0.
    void Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        backend->HandleEvent(e);
    }
    void PadButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        backend->HandleEvent(e);
    }

    // Declared before the backend, which is given its address, so it is destroyed after it.
    InputDevices devices;
    std::unique_ptr<InputBackendSdl> backend;
};

TEST_F(SdlBackend, KeysGoByScancodeAndRepeatsAreNoPresses) {
    Make(false);
    Key(SDL_SCANCODE_W, true);
    devices.AdvanceFrame();
    EXPECT_TRUE(devices.Key(KeyCode::W).down());
    Key(SDL_SCANCODE_W, true, 1);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_W, true, 1);  // a late repeat after the release
    devices.AdvanceFrame();
    EXPECT_TRUE(devices.Key(KeyCode::W).up());
    // Had the late repeat counted as a press, it would show up in this frame.
    devices.AdvanceFrame();
    EXPECT_FALSE(devices.Key(KeyCode::W).held());
    EXPECT_FALSE(devices.Key(KeyCode::W).down());
}

// SDL numbers 0 after 9, in the digit row and on the keypad, and F13 does not follow F12, so both
// sides of each break are checked. A key without a code gives None.
TEST_F(SdlBackend, ScancodeTable) {
    struct Case {
        SDL_Scancode sc;
        KeyCode key;
    } cases[] = {{SDL_SCANCODE_A, KeyCode::A},
                 {SDL_SCANCODE_Z, KeyCode::Z},
                 {SDL_SCANCODE_1, KeyCode::Alpha1},
                 {SDL_SCANCODE_9, KeyCode::Alpha9},
                 {SDL_SCANCODE_0, KeyCode::Alpha0},
                 {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
                 {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
                 {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
                 {SDL_SCANCODE_F1, KeyCode::F1},
                 {SDL_SCANCODE_F12, KeyCode::F12},
                 {SDL_SCANCODE_F13, KeyCode::F13},
                 {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                 {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
                 {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
                 {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
                 {SDL_SCANCODE_UP, KeyCode::UpArrow},
                 {SDL_SCANCODE_RETURN, KeyCode::Return},
                 {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
                 {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                 {SDL_SCANCODE_SPACE, KeyCode::Space},
                 {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
                 {SDL_SCANCODE_MUTE, KeyCode::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
    }
}

TEST_F(SdlBackend, MousePositionsArePixelsFromTheBottomLeft) {
    Make(false);
    MouseMove(100, 50, 4, 2);
    MouseMove(101, 50, 1, 0);
    MouseButton(SDL_BUTTON_RIGHT, true, 101, 50);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is set and the whole-step count stays 0, so the fraction must come
    // from here. The flipped direction turns 1.5 into -1.5.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    backend->HandleEvent(wheel);
    devices.AdvanceFrame();
    // x is 101 * 2 = 202; y is measured from the bottom, 1200 - 50 * 2 = 1100.
    EXPECT_EQ(devices.mousePosition(), Vec2(202, 1100));
    // Both moves add up within the frame: (4 + 1) * 2 = 10 across and -(2 + 0) * 2 = -4 up.
    EXPECT_EQ(devices.mouseDelta(), Vec2(10, -4));  // SDL's y grows downwards
    EXPECT_EQ(devices.scrollDelta(), Vec2(0, -1.5f));
    // SDL counts the right button as 3, after the middle one, while here it is Mouse1.
    EXPECT_TRUE(devices.Key(KeyCode::Mouse1).down());
    EXPECT_TRUE(devices.touches().empty());  // no touch emulation on a desktop
    const InputCapabilities c = backend->Capabilities();
    EXPECT_TRUE(c.keyboard);
    EXPECT_TRUE(c.mouse);
}

TEST_F(SdlBackend, MobileEmulationTurnsTheLeftButtonIntoAFinger) {
    Make(true);
    // With emulation on, the backend presents itself as a touch device without a keyboard.
    EXPECT_TRUE(backend->Capabilities().touch);
    EXPECT_FALSE(backend->Capabilities().keyboard);
    MouseButton(SDL_BUTTON_LEFT, true, 10, 20);
    devices.AdvanceFrame();
    ASSERT_EQ(devices.touches().size(), 1u);
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Began);
    // (10, 20) in points becomes x = 20 and y = 1200 - 40 = 1160 in pixels.
    EXPECT_EQ(devices.touches()[0].position, Vec2(20, 1160));
    EXPECT_TRUE(devices.Key(KeyCode::Mouse0).held());  // still a mouse press as well
    MouseMove(15, 20, 5, 0);
    devices.AdvanceFrame();
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(devices.touches()[0].deltaPosition, Vec2(10, 0));
    MouseButton(SDL_BUTTON_RIGHT, true, 15, 20);  // other buttons are no fingers
    MouseButton(SDL_BUTTON_LEFT, false, 15, 20);
    devices.AdvanceFrame();
    // A lifted finger stays in the list for one frame as Ended, so that components can see it go.
    ASSERT_EQ(devices.touches().size(), 1u);
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Ended);
    // Mouse events SDL derives from a real touch do not make a second finger.
    MouseButton(SDL_BUTTON_LEFT, true, 15, 20, SDL_TOUCH_MOUSEID);
    devices.AdvanceFrame();
    // The ended finger has left the list, and the derived press has added none.
    EXPECT_TRUE(devices.touches().empty());
}

TEST_F(SdlBackend, FingersGetSmallIdsAndPixelPositions) {
    Make(false);
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // made up from the mouse
    devices.AdvanceFrame();
    ASSERT_EQ(devices.touches().size(), 2u);
    EXPECT_EQ(devices.touches()[0].fingerId, 0);
    // 0.25 of 1600 is 400, and 0.25 down from the top of 1200 is 900 up from the bottom.
    EXPECT_EQ(devices.touches()[0].position, Vec2(400, 900));
    EXPECT_EQ(devices.touches()[1].fingerId, 1);
    EXPECT_EQ(devices.touches()[1].position, Vec2(800, 0));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // Id 0 is given up and taken again within one interval. The new finger's Began is seen only
    // after the second AdvanceFrame, so the old finger's end and the new start don't share a
    // frame.
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);  // takes the lowest free id again
    devices.AdvanceFrame();
    devices.AdvanceFrame();
    ASSERT_EQ(devices.touches().size(), 2u);
    // The list keeps the order of arrival, not of ids: the finger that stayed down comes first.
    EXPECT_EQ(devices.touches()[0].fingerId, 1);
    EXPECT_EQ(devices.touches()[1].fingerId, 0);
    EXPECT_EQ(devices.touches()[1].phase, TouchPhase::Began);
}

TEST_F(SdlBackend, ControllerEventsAndUnplugging) {
    Make(false);
    // No device-added event is sent; the pad is counted from its first input on.
    Axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed up
    Axis(7, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PadButton(7, SDL_CONTROLLER_BUTTON_A, true);
    PadButton(7, SDL_CONTROLLER_BUTTON_TOUCHPAD, true);  // beyond JoystickButton19: ignored
    devices.AdvanceFrame();
    EXPECT_EQ(devices.controllerCount(), 1);
    // SDL's stick y grows downwards, so the sign is turned: -32768 becomes exactly 1, not slightly
    // more.
    EXPECT_FLOAT_EQ(devices.ControllerAxisValue(engine::ControllerAxis::LeftY), 1.0f);
    // The tolerance leaves room for dividing by 32767 or 32768.
    EXPECT_NEAR(devices.ControllerAxisValue(engine::ControllerAxis::LeftX), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(devices.ControllerAxisValue(engine::ControllerAxis::RightTrigger), 1.0f);
    EXPECT_TRUE(devices.Key(KeyCode::JoystickButton0).down());

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id here, the same 7 the earlier events used.
    removed.cdevice.which = 7;
    backend->HandleEvent(removed);
    devices.AdvanceFrame();
    EXPECT_EQ(devices.controllerCount(), 0);
    // Unplugging counts as letting go: the held button gets a normal release frame and the axis
    // returns to 0.
    EXPECT_TRUE(devices.Key(KeyCode::JoystickButton0).up());
    EXPECT_EQ(devices.ControllerAxisValue(engine::ControllerAxis::LeftY), 0.0f);
}

TEST_F(SdlBackend, FocusLossReleasesKeysAndFingers) {
    Make(false);
    Key(SDL_SCANCODE_D, true);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    devices.AdvanceFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or finger-up event is sent, so the focus event alone has to release both.
    backend->HandleEvent(focus);
    devices.AdvanceFrame();
    EXPECT_TRUE(devices.Key(KeyCode::D).up());
    ASSERT_EQ(devices.touches().size(), 1u);
    // Canceled rather than Ended, so that a touch cut short can be told from a finished one.
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Canceled);
}

// Casting the index straight to SDL's enum also checks that both sides number their buttons and
// axes alike, so a reordering on either side shows up as a wrong name.
TEST(SdlConvert, NamesMatchSdlsControllerNames) {
    for (int b = 0; b < kJoystickButtonCount; ++b) {
        const char* sdl =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        // Stops the test on null, which must not reach the string comparisons below.
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(ControllerButtonName(b), sdl);
        EXPECT_EQ(ControllerButtonFromName(sdl), b);
    }
    for (int a = 0; a < kControllerAxisCount; ++a) {
        const char* sdl =
            SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(ControllerAxisName(static_cast<engine::ControllerAxis>(a)), sdl);
    }
}

// SDL reports a resting device as accelerating upwards, in m/s². Dividing by standard gravity and
// turning the sign gives the pull of gravity in g: lying face up, (0, 0, +g) becomes (0, 0, -1).
TEST(SdlConvert, AccelerationIsInGWithGravityPulling) {
    const float faceUp[3] = {0.0f, 0.0f, SDL_STANDARD_GRAVITY};
    const float upright[3] = {0.0f, SDL_STANDARD_GRAVITY, 0.0f};
    EXPECT_EQ(AccelerationFromSdl(faceUp), Vec3(0, 0, -1));
    EXPECT_EQ(AccelerationFromSdl(upright), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace engine::test
