#pragma once
// The devices as the backends see them. Backends write changes at any time between two
// frames (from the host's event pump, from a timeline); AdvanceFrame, called once at the
// start of each frame, turns them into the frame state that Input reads.
//
// Units: positions in pixels with the origin at the bottom-left of the window; acceleration
// in g (a device lying face up reads (0, 0, -1)); controller sticks in [-1, 1] with +x right
// and +y up, triggers in [0, 1].
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ButtonState.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class InputDevices {
public:
    // --- written by backends ---

    // Keyboard keys, mouse buttons (Mouse0..6) and JoystickButtonN. None is ignored.
    void SetKey(KeyCode key, bool down);
    // The pointer is now at `position`; `delta` is the raw movement (which differs from the
    // change of position when the cursor is locked).
    void MoveMouse(Vec2 position, Vec2 delta);
    void MoveMouseTo(Vec2 position) { MoveMouse(position, position - mousePositionNow_); }
    void ScrollMouse(Vec2 delta) { pendingScroll_ += delta; }

    void BeginTouch(int fingerId, Vec2 position) { touch_.Begin(fingerId, position); }
    void MoveTouch(int fingerId, Vec2 position) { touch_.Move(fingerId, position); }
    void EndTouch(int fingerId, Vec2 position) { touch_.End(fingerId, position); }
    void EndTouch(int fingerId) { touch_.End(fingerId); }
    void CancelTouch(int fingerId) { touch_.Cancel(fingerId); }

    void SetAcceleration(Vec3 g) { acceleration_ = g; }

    // Controllers by a backend-chosen id. Events for an id that was never connected connect
    // it (a hot-plug event can be missed); disconnecting releases whatever it held.
    void ConnectController(int id, std::string name);
    void DisconnectController(int id);
    void SetControllerAxis(int id, ControllerAxis axis, float value);
    void SetControllerButton(int id, int button, bool down);

    // Named buttons and axes set directly, the way a controller driver would set them; they
    // count alongside the input map's bindings of the same name while set.
    void SetNamedButton(std::string_view name, bool down);
    void SetNamedAxis(std::string_view name, float value);
    void ClearNamedAxis(std::string_view name);
    // Makes a name known (released / at 0) before its first change, so the game can ask for
    // it from the first frame without being told the name is unknown.
    void DeclareNamedButton(std::string_view name);
    void DeclareNamedAxis(std::string_view name);

    // Releases the keyboard keys, mouse buttons and fingers (the window lost focus).
    // Controllers keep their state; they report their own releases.
    void ReleaseKeyboardAndMouse();

    // --- frame ---

    void AdvanceFrame();

    const ButtonState& Key(KeyCode key) const;
    // Any key, mouse button or controller button.
    bool anyKeyHeld() const;
    bool anyKeyDown() const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 scrollDelta() const { return scrollDelta_; }
    const std::vector<Touch>& touches() const { return touch_.touches(); }
    TouchTracker& touchTracker() { return touch_; }
    Vec3 acceleration() const { return acceleration_; }

    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    std::vector<std::string> ControllerNames() const;
    // Of all connected controllers, the value farthest from rest.
    float ControllerAxisValue(ControllerAxis axis) const;

    // Null when the name was never set.
    const ButtonState* NamedButton(std::string_view name) const;
    const float* NamedAxis(std::string_view name) const;

private:
    struct Controller {
        std::string name;
        std::array<float, kControllerAxisCount> axes{};
        std::array<bool, kJoystickButtonCount> buttons{};
    };
    Controller& ControllerFor(int id);
    void UpdateJoystickKey(int button);

    std::array<ButtonState, kKeyCodeCount> keys_{};
    std::array<bool, kJoystickButtonCount> joystickHeld_{};

    Vec2 mousePositionNow_;
    Vec2 pendingMouseDelta_;
    Vec2 pendingScroll_;
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    Vec2 scrollDelta_;

    TouchTracker touch_;
    Vec3 acceleration_;
    std::map<int, Controller> controllers_;
    std::map<std::string, ButtonState, std::less<>> namedButtons_;
    std::map<std::string, float, std::less<>> namedAxes_;
};

}  // namespace engine
