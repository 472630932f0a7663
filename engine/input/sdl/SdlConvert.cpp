/*
 * Translates SDL's key scancodes, mouse button numbers, controller axis readings and accelerometer
 * samples into the engine's own codes and units. The functions are independent and stateless, so
 * each event can be converted on its own and in any order. Keys and buttons without an engine
 * equivalent come back as KeyCode::None, which a caller has to expect. Controller axis and button
 * numbers are not translated at all: the compile-time checks below pin the two numberings
 * together, and only the axis values are rescaled.
 */
#include "engine/input/sdl/SdlConvert.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_sensor.h>

#include <algorithm>

namespace engine {

// Controller axes and buttons are passed through by index.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(ControllerAxis::LeftX) &&
              SDL_CONTROLLER_AXIS_LEFTY == static_cast<int>(ControllerAxis::LeftY) &&
              SDL_CONTROLLER_AXIS_RIGHTX == static_cast<int>(ControllerAxis::RightX) &&
              SDL_CONTROLLER_AXIS_RIGHTY == static_cast<int>(ControllerAxis::RightY) &&
              SDL_CONTROLLER_AXIS_TRIGGERLEFT == static_cast<int>(ControllerAxis::LeftTrigger) &&
              SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(ControllerAxis::RightTrigger));
// Buttons are checked against plain numbers at chosen points of SDL's enum, from A at 0 to the
// last paddle at 19. If an SDL header numbered one of these differently, the build would stop
// instead of buttons being silently swapped.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_START == 6 &&
              SDL_CONTROLLER_BUTTON_LEFTSHOULDER == 9 && SDL_CONTROLLER_BUTTON_DPAD_UP == 11 &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 && SDL_CONTROLLER_BUTTON_PADDLE4 == 19);

// Contiguous runs are mapped by offset from their first key, and everything else goes through the
// switch. The offsets hold only while KeyCode keeps its letters, digits 1 to 9, keypad 1 to 9 and
// function keys in the same unbroken order as SDL. Because the scancode names a position, the key
// that types A on a French AZERTY keyboard arrives as SDL_SCANCODE_Q and yields KeyCode::Q.
KeyCode KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0 and the keypad 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    // F13 needs its own range because SDL's codes do not continue from F12 to F13: other keys lie
    // between them. F16 and above are not mapped and end up as None.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sc - SDL_SCANCODE_F13));
    switch (sc) {
        // Zero comes after nine in SDL, so it falls outside the Alpha1 run above and is mapped by
        // hand; the keypad zero is handled likewise.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        // Kept apart from Return, so code that accepts either Enter key has to test both.
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_LGUI:
            return KeyCode::LeftCommand;
        case SDL_SCANCODE_RGUI:
            return KeyCode::RightCommand;
        case SDL_SCANCODE_CAPSLOCK:
            return KeyCode::CapsLock;
        // SDL uses one scancode for Num Lock on PC keyboards and Clear on Mac keyboards.
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDL_SCANCODE_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDL_SCANCODE_PRINTSCREEN:
            return KeyCode::Print;
        case SDL_SCANCODE_PAUSE:
            return KeyCode::Pause;
        // This is the context-menu key; SDL's separate SDL_SCANCODE_MENU is not listed and gives
        // None.
        case SDL_SCANCODE_APPLICATION:
            return KeyCode::Menu;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        // The extra key of ISO keyboards shares Backslash with the usual one, so the mapping
        // cannot be reversed to a single scancode.
        case SDL_SCANCODE_NONUSBACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        default:
            return KeyCode::None;
    }
}

// SDL counts left 1, middle 2, right 3, while the engine puts right before middle, so a plain
// subtraction would swap those two.
KeyCode KeyFromSdlMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        // From X2 on the two numberings differ by one: X2 is 5 and gives Mouse4, so button 6 asks
        // for mouse button index 5. Zero and negative numbers give None.
        default:
            // Further buttons follow X2 in SDL's numbering.
            return button > SDL_BUTTON_X2 ? MouseButtonKey(button - 1) : KeyCode::None;
    }
}

// No dead zone is applied here, so small stick drift passes through to the caller.
float ControllerAxisFromSdl(ControllerAxis axis, int raw) {
    // The raw range is lopsided, -32768 to 32767. Dividing -32768 by 32767 gives slightly less
    // than -1, and the clamp brings it back to exactly -1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case ControllerAxis::LeftY:
        case ControllerAxis::RightY:
            // A stick pushed fully up reads -32768 in SDL and becomes +1 here. A centred stick
            // gives negative zero, which still compares equal to 0.
            return -v;
        case ControllerAxis::LeftTrigger:
        case ControllerAxis::RightTrigger:
            // Negative readings are cut to 0, so a trigger cannot report less than released.
            return std::max(v, 0.0f);
        default:
            return v;
    }
}

// The array parameter is really a pointer, so the caller must supply at least three floats. One
// factor both converts to g and flips the sign: (0, 0, 9.80665) becomes (0, 0, -1). The axes keep
// their order, with no adjustment for screen rotation.
Vec3 AccelerationFromSdl(const float data[3]) {
    return Vec3(data[0], data[1], data[2]) * (-1.0f / SDL_STANDARD_GRAVITY);
}

}  // namespace engine
