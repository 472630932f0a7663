/*
 * Gathers raw device changes and turns them into a state that stays steady for a frame. Key,
 * named-button and mouse changes wait until AdvanceFrame publishes them, while controller and
 * named axis values take effect as soon as they are written. Controller buttons are merged across
 * controllers into the JoystickButton keys, so they pass through the same press and release queue
 * as the keyboard.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shared answer for key codes outside the table, so Key can return a reference in all cases.
const ButtonState kReleased{};

}  // namespace

void InputDevices::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    keys_[static_cast<int>(key)].Request(down);
}

void InputDevices::MoveMouse(Vec2 position, Vec2 delta) {
    // The position is replaced but movement adds up: deltas (3, 0) and (2, 1) between two frames
    // give (5, 1) with the latest position.
    mousePositionNow_ = position;
    pendingMouseDelta_ += delta;
}

InputDevices::Controller& InputDevices::ControllerFor(int id) {
    return controllers_[id];  // default-constructed (connected, unnamed) when first seen
}

void InputDevices::ConnectController(int id, std::string name) {
    // The controller may already exist because an axis or button event came first; its state is
    // kept and just the name changes.
    ControllerFor(id).name = std::move(name);
}

void InputDevices::DisconnectController(int id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // Copied because the erase destroys the original. The erase must come before the updates,
    // which scan the remaining controllers: if another one still holds the button, the key stays
    // held, otherwise its release is requested.
    const auto held = it->second.buttons;
    controllers_.erase(it);
    for (int b = 0; b < kJoystickButtonCount; ++b)
        if (held[b]) UpdateJoystickKey(b);
}

void InputDevices::SetControllerAxis(int id, ControllerAxis axis, float value) {
    const int a = static_cast<int>(axis);
    // Checked before ControllerFor, so a bad axis or value does not create a controller entry.
    if (a < 0 || a >= kControllerAxisCount || !std::isfinite(value)) return;
    ControllerFor(id).axes[a] = value;
}

void InputDevices::SetControllerButton(int id, int button, bool down) {
    if (button < 0 || button >= kJoystickButtonCount) return;
    ControllerFor(id).buttons[button] = down;
    UpdateJoystickKey(button);
}

// JoystickButtonN is held while any controller holds button N.
void InputDevices::UpdateJoystickKey(int button) {
    bool any = false;
    for (const auto& [id, c] : controllers_) any = any || c.buttons[button];
    // joystickHeld_ is the last state requested, which can run ahead of the key's held() until the
    // next AdvanceFrame. Comparing with it avoids duplicate requests: a second controller pressing
    // a button already held queues nothing.
    if (any != joystickHeld_[button]) {
        joystickHeld_[button] = any;
        SetKey(JoystickButtonKey(button), any);
    }
}

void InputDevices::SetNamedButton(std::string_view name, bool down) {
    auto it = namedButtons_.find(name);
    if (it == namedButtons_.end())
        it = namedButtons_.emplace(std::string(name), ButtonState{}).first;
    it->second.Request(down);
}

void InputDevices::SetNamedAxis(std::string_view name, float value) {
    if (!std::isfinite(value)) return;
    auto it = namedAxes_.find(name);
    if (it == namedAxes_.end()) {
        namedAxes_.emplace(std::string(name), value);
    } else {
        // The value persists across frames until it is set again or cleared.
        it->second = value;
    }
}

// Makes the name known at rest, so reading it before its first press does not count as an unknown
// name. An existing entry keeps its state.
void InputDevices::DeclareNamedButton(std::string_view name) {
    if (namedButtons_.find(name) == namedButtons_.end())
        namedButtons_.emplace(std::string(name), ButtonState{});
}

void InputDevices::DeclareNamedAxis(std::string_view name) {
    if (namedAxes_.find(name) == namedAxes_.end()) namedAxes_.emplace(std::string(name), 0.0f);
}

void InputDevices::ClearNamedAxis(std::string_view name) {
    auto it = namedAxes_.find(name);
    // Unlike setting 0, this makes the name unknown here again, leaving the input map alone to
    // answer for it.
    if (it != namedAxes_.end()) namedAxes_.erase(it);
}

void InputDevices::ReleaseKeyboardAndMouse() {
    // Stops before the controller buttons, which stay held, and so relies on their codes following
    // the keyboard and mouse ones. Releases are requested rather than cleared, so the game still
    // sees an up edge.
    for (int k = 1; k < static_cast<int>(KeyCode::JoystickButton0); ++k) {
        if (keys_[k].held()) keys_[k].Request(false);
    }
    for (const auto& f : touch_.touches()) {
        if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled)
            touch_.Cancel(f.fingerId);
    }
}

void InputDevices::AdvanceFrame() {
    for (auto& k : keys_) k.Advance();
    for (auto& [name, b] : namedButtons_) b.Advance();
    // The position carries over between frames, but movement and scroll are zeroed below once
    // published, so they count in one frame.
    mousePosition_ = mousePositionNow_;
    mouseDelta_ = pendingMouseDelta_;
    scrollDelta_ = pendingScroll_;
    pendingMouseDelta_ = {};
    pendingScroll_ = {};
    touch_.Advance();
}

const ButtonState& InputDevices::Key(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount ? keys_[k] : kReleased;
}

// The key table includes mouse and controller buttons; named buttons are kept apart and do not
// count.
bool InputDevices::anyKeyHeld() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held(); });
}

bool InputDevices::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down(); });
}

std::vector<std::string> InputDevices::ControllerNames() const {
    std::vector<std::string> names;
    for (const auto& [id, c] : controllers_) names.push_back(c.name);
    return names;
}

float InputDevices::ControllerAxisValue(ControllerAxis axis) const {
    const int a = static_cast<int>(axis);
    if (a < 0 || a >= kControllerAxisCount) return 0.0f;
    float best = 0.0f;
    for (const auto& [id, c] : controllers_)
        if (std::fabs(c.axes[a]) > std::fabs(best)) best = c.axes[a];
    return best;
}

const ButtonState* InputDevices::NamedButton(std::string_view name) const {
    auto it = namedButtons_.find(name);
    return it == namedButtons_.end() ? nullptr : &it->second;
}

// Null means the name is unknown, which differs from an axis at 0. The pointer must not be kept,
// since ClearNamedAxis erases the entry.
const float* InputDevices::NamedAxis(std::string_view name) const {
    auto it = namedAxes_.find(name);
    return it == namedAxes_.end() ? nullptr : &it->second;
}

}  // namespace engine
