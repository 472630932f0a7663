/*
 * Holds the one process-wide input state and answers the game's queries from it. BeginFrame
 * carries data from the backends into the devices, and from there, together with the on-screen
 * controls, into the named axes and buttons. Key, mouse and touch queries read the devices
 * directly, while named queries combine the map's value with one a backend set under the same
 * name. A name found in neither place reads as 0 or not pressed and is logged once. Nothing here
 * locks, so calls must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputMap.h"
#include "engine/input/NamedInputs.h"
#include "engine/input/VirtualControls.h"

namespace engine {
namespace {

// Members are destroyed in reverse order, so backends go before the devices they may hold a
// reference to. Keep `backends` declared after `devices`.
struct InputSystem {
    InputDevices devices;
    NamedInputs named;
    VirtualControls virtuals;
    std::vector<std::unique_ptr<InputBackend>> backends;
    std::set<std::string, std::less<>> warnedNames;
    bool warnedTouchIndex = false;
};

// Built on first use, so a call made during another file's static initialization still finds it
// ready.
InputSystem& S() {
    static InputSystem system;
    return system;
}

// Unknown names are most likely a typo in game data or code; say so once, not every frame.
void WarnUnknown(std::string_view name, const char* what) {
    // Axes and buttons share this set: a name already reported as an axis is not reported again as
    // a button. SetMap and Reset empty it.
    auto& warned = S().warnedNames;
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    Log::Warning("Input: no {} named '{}' in the input map; it reads as {}", what, name,
                 std::string_view(what) == "axis" ? "0" : "not pressed");
}

// A capability counts as present when at least one backend has it. It is asked afresh on each call
// because the answer can change, as when the tilt backend gets its first reading.
InputCapabilities Capabilities() {
    InputCapabilities all;
    for (const auto& b : S().backends) {
        const InputCapabilities c = b->Capabilities();
        all.keyboard = all.keyboard || c.keyboard;
        all.mouse = all.mouse || c.mouse;
        all.touch = all.touch || c.touch;
        all.accelerometer = all.accelerometer || c.accelerometer;
    }
    return all;
}

// Compares distance from rest and keeps the sign: 0.4 and -0.9 give -0.9. On a tie such as 0.5 and
// -0.5 the first argument wins.
float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// The map's value for `name` combined with what a backend set directly.
bool ReadAxis(std::string_view name, bool raw, float& out) {
    // Either pointer may be null, but the name is unknown only when both are; `out` is then left
    // untouched and the caller logs the warning.
    const NamedInputs::Value* v = S().named.Find(name);
    const float* set = S().devices.NamedAxis(name);
    if (v == nullptr && set == nullptr) return false;
    out = v != nullptr ? (raw ? v->raw : v->axis) : 0.0f;
    // The backend's value has no separate raw form, so it competes unchanged in both the smoothed
    // and the raw reading.
    if (set != nullptr) out = Stronger(out, *set);
    return true;
}

// `get` receives both sources and must check each for null, since only one of them is sure to
// exist.
template <class Get>
bool ReadButton(std::string_view name, Get get) {
    const NamedInputs::Value* v = S().named.Find(name);
    const ButtonState* set = S().devices.NamedButton(name);
    if (v == nullptr && set == nullptr) {
        WarnUnknown(name, "button");
        return false;
    }
    return get(v, set);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return S().devices.Key(key).held();
}
bool Input::GetKeyDown(KeyCode key) {
    return S().devices.Key(key).down();
}
bool Input::GetKeyUp(KeyCode key) {
    return S().devices.Key(key).up();
}
bool Input::anyKey() {
    return S().devices.anyKeyHeld();
}
bool Input::anyKeyDown() {
    return S().devices.anyKeyDown();
}
bool Input::keyboardPresent() {
    return Capabilities().keyboard;
}
bool Input::mousePresent() {
    return Capabilities().mouse;
}

// Mouse buttons are ordinary key codes, so these three share their press state with GetKey on the
// same code.
bool Input::GetMouseButton(int button) {
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}
Vec3 Input::mousePosition() {
    return Vec3(S().devices.mousePosition(), 0.0f);
}
Vec2 Input::mouseScrollDelta() {
    return S().devices.scrollDelta();
}
Vec2 Input::mousePositionDelta() {
    return S().devices.mouseDelta();
}

int Input::touchCount() {
    return static_cast<int>(S().devices.touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().devices.touches();
    // The index is compared as a signed number, so -1 is refused instead of turning into a huge
    // unsigned one.
    if (index >= 0 && index < static_cast<int>(touches.size())) return touches[index];
    if (!S().warnedTouchIndex) {
        S().warnedTouchIndex = true;
        Log::Error("Input::GetTouch({}) with {} touches this frame (reported once)", index,
                   touches.size());
    }
    return Touch{};
}

const std::vector<Touch>& Input::touches() {
    return S().devices.touches();
}
bool Input::touchSupported() {
    return Capabilities().touch;
}
bool Input::multiTouchEnabled() {
    return S().devices.touchTracker().multiTouch();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().devices.touchTracker().SetMultiTouch(enabled);
}

Vec3 Input::acceleration() {
    return S().devices.acceleration();
}
bool Input::accelerometerPresent() {
    return Capabilities().accelerometer;
}
int Input::controllerCount() {
    return S().devices.controllerCount();
}
std::vector<std::string> Input::GetJoystickNames() {
    return S().devices.ControllerNames();
}

float Input::GetAxis(std::string_view name) {
    float v = 0.0f;
    if (!ReadAxis(name, false, v)) WarnUnknown(name, "axis");
    return v;
}

float Input::GetAxisRaw(std::string_view name) {
    float v = 0.0f;
    if (!ReadAxis(name, true, v)) WarnUnknown(name, "axis");
    return v;
}

bool Input::GetButton(std::string_view name) {
    return ReadButton(name, [](const NamedInputs::Value* v, const ButtonState* set) {
        return (v != nullptr && v->held) || (set != nullptr && set->held());
    });
}

bool Input::GetButtonDown(std::string_view name) {
    return ReadButton(name, [](const NamedInputs::Value* v, const ButtonState* set) {
        return (v != nullptr && v->down) || (set != nullptr && set->down());
    });
}

bool Input::GetButtonUp(std::string_view name) {
    return ReadButton(name, [](const NamedInputs::Value* v, const ButtonState* set) {
        return (v != nullptr && v->up) || (set != nullptr && set->up());
    });
}

// Logs nothing for an unknown name, so it can probe for optional inputs without using up the one
// warning.
bool Input::HasInput(std::string_view name) {
    return S().named.Find(name) != nullptr || S().devices.NamedAxis(name) != nullptr ||
           S().devices.NamedButton(name) != nullptr;
}

void Input::SetVirtualControl(std::string_view path, float value) {
    // Infinities are refused as well as NaN, and the control keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Error("Input::SetVirtualControl('{}'): value is not a number; ignored", path);
        return;
    }
    S().virtuals.Set(path, value);
}

float Input::GetVirtualControl(std::string_view path) {
    return S().virtuals.Get(path);
}

void Input::SetMap(InputMap map) {
    S().named.SetMap(std::move(map));
    // A name unknown to the old map may exist in the new one, and one still missing deserves a
    // fresh warning.
    S().warnedNames.clear();
}

const InputMap& Input::map() {
    return S().named.map();
}

// The returned pointer is only borrowed: it dangles once RemoveBackend or Reset destroys the
// backend. Null is refused, so the loops over the list can skip that check.
InputBackend* Input::AddBackend(std::unique_ptr<InputBackend> backend) {
    if (!backend) return nullptr;
    S().backends.push_back(std::move(backend));
    return S().backends.back().get();
}

void Input::RemoveBackend(InputBackend* backend) {
    std::erase_if(S().backends, [&](const auto& b) { return b.get() == backend; });
}

std::vector<InputBackend*> Input::Backends() {
    std::vector<InputBackend*> out;
    for (const auto& b : S().backends) out.push_back(b.get());
    return out;
}

InputDevices& Input::devices() {
    return S().devices;
}

// The order matters. Polling first lets changes due now count in this frame, advancing then turns
// them into held, down and up, and the named inputs come last because they are computed from that
// state. Poll must not add or remove backends, since the loop is walking that list.
void Input::BeginFrame(float runTime, float unscaledDeltaTime) {
    InputSystem& s = S();
    for (const auto& b : s.backends) b->Poll(s.devices, runTime);
    s.devices.AdvanceFrame();
    s.named.Update(s.devices, s.virtuals, unscaledDeltaTime);
}

void Input::Reset() {
    InputSystem& s = S();
    s.backends.clear();  // first: a backend may still talk to its device on the way out
    // Assigned in place, so references handed out by Input::devices() still name the live object.
    s.devices = InputDevices();
    s.named.SetMap(InputMap());
    s.virtuals.Clear();
    s.warnedNames.clear();
    s.warnedTouchIndex = false;
}

}  // namespace engine
