#pragma once
// Every key, mouse button and controller button the game can ask about by code. The names
// are the ones designers write in data files (input map, timelines): "W", "Space",
// "LeftShift", "Keypad8", "Mouse0", "JoystickButton3".
#include <cstdint>
#include <string_view>

namespace engine {

// X-list of all key codes in enum order; KeyCode.cpp builds the name table from it.
// clang-format off
#define ENGINE_KEY_CODES(X)                                                                    \
    X(None)                                                                                    \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)                           \
    X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                           \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)                                          \
    X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)                                          \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4)                                     \
    X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9)                                     \
    X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus)             \
    X(KeypadEnter) X(KeypadEquals)                                                             \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                 \
    X(F13) X(F14) X(F15)                                                                       \
    X(Space) X(Return) X(Escape) X(Backspace) X(Tab)                                           \
    X(Delete) X(Insert) X(Home) X(End) X(PageUp) X(PageDown)                                   \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                         \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)           \
    X(LeftCommand) X(RightCommand)                                                             \
    X(CapsLock) X(Numlock) X(ScrollLock) X(Print) X(Pause) X(Menu)                             \
    X(BackQuote) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash)                \
    X(Semicolon) X(Quote) X(Comma) X(Period) X(Slash)                                          \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)                      \
    X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3)                \
    X(JoystickButton4) X(JoystickButton5) X(JoystickButton6) X(JoystickButton7)                \
    X(JoystickButton8) X(JoystickButton9) X(JoystickButton10) X(JoystickButton11)              \
    X(JoystickButton12) X(JoystickButton13) X(JoystickButton14) X(JoystickButton15)            \
    X(JoystickButton16) X(JoystickButton17) X(JoystickButton18) X(JoystickButton19)
// clang-format on

enum class KeyCode : uint16_t {
#define ENGINE_KEY_ENUM(name) name,
    ENGINE_KEY_CODES(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
        Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kJoystickButtonCount = 20;

// The code for a designer-written name ("W", "leftshift", "Keypad8"); letter case does not
// matter. Unknown names give KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
// "W", "LeftShift"...; "None" for None and for values outside the enum.
std::string_view KeyCodeName(KeyCode key);

// Mouse0..Mouse6 for buttons 0..6 (0 left, 1 right, 2 middle); None outside that range.
constexpr KeyCode MouseButtonKey(int button) {
    return button >= 0 && button < kMouseButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
               : KeyCode::None;
}
// JoystickButton0..19; None outside that range.
constexpr KeyCode JoystickButtonKey(int button) {
    return button >= 0 && button < kJoystickButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button)
               : KeyCode::None;
}
constexpr bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6;
}
constexpr bool IsJoystickButton(KeyCode key) {
    return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton19;
}

}  // namespace engine
