#pragma once
// Every key, mouse button and controller button the game can ask about by code. The names
// are the ones designers write in data files (input map, timelines): "W", "Space",
// "LeftShift", "Keypad8", "Mouse0", "JoystickButton3".
#include <cstdint>
#include <string_view>

namespace engine {

// X-list of all key codes in enum order; KeyCode.cpp builds the name table from it.
// clang-format off
#define ENGINE_KEY_CODES(KEY)                                                                    \
    KEY(None)                                                                                    \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)                           \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                           \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                                          \
    KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                          \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4)                                     \
    KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9)                                     \
    KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus) KEY(KeypadPlus)             \
    KEY(KeypadEnter) KEY(KeypadEquals)                                                             \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)                 \
    KEY(F13) KEY(F14) KEY(F15)                                                                       \
    KEY(Space) KEY(Return) KEY(Escape) KEY(Backspace) KEY(Tab)                                           \
    KEY(Delete) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown)                                   \
    KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                                         \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)           \
    KEY(LeftCommand) KEY(RightCommand)                                                             \
    KEY(CapsLock) KEY(Numlock) KEY(ScrollLock) KEY(Print) KEY(Pause) KEY(Menu)                             \
    KEY(BackQuote) KEY(Minus) KEY(Equals) KEY(LeftBracket) KEY(RightBracket) KEY(Backslash)                \
    KEY(Semicolon) KEY(Quote) KEY(Comma) KEY(Period) KEY(Slash)                                          \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4) KEY(Mouse5) KEY(Mouse6)                      \
    KEY(JoystickButton0) KEY(JoystickButton1) KEY(JoystickButton2) KEY(JoystickButton3)                \
    KEY(JoystickButton4) KEY(JoystickButton5) KEY(JoystickButton6) KEY(JoystickButton7)                \
    KEY(JoystickButton8) KEY(JoystickButton9) KEY(JoystickButton10) KEY(JoystickButton11)              \
    KEY(JoystickButton12) KEY(JoystickButton13) KEY(JoystickButton14) KEY(JoystickButton15)            \
    KEY(JoystickButton16) KEY(JoystickButton17) KEY(JoystickButton18) KEY(JoystickButton19)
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
