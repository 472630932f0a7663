#pragma once
// The game's view of the input devices, the same for every frame's updates: keys, mouse,
// touches, tilt and the named axes and buttons of the input map. Everything reads the state
// built at the start of the frame (Input::BeginFrame, run by the InputModule), so a key that
// goes down is GetKeyDown in exactly one frame and GetKey from then until its GetKeyUp frame.
//
// Screen positions are pixels with the origin at the bottom-left of the window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class InputBackend;
class InputDevices;
class InputMap;

class Input {
public:
    // --- keys (keyboard keys, Mouse0..6, JoystickButton0..19) ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key, mouse button or controller button held / gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();
    static bool keyboardPresent();
    static bool mousePresent();

    // --- mouse: button 0 left, 1 right, 2 middle (3..6 extra buttons) ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, z = 0.
    static Vec3 mousePosition();
    // Scroll this frame; +y is away from the player (scrolling up).
    static Vec2 mouseScrollDelta();
    // Raw pointer movement this frame in pixels, +y up (also while the cursor is locked).
    // The "Mouse X" / "Mouse Y" axes read it scaled by their sensitivity.
    static Vec2 mousePositionDelta();

    // --- touches ---
    static int touchCount();
    // Touch `index` of this frame (0 .. touchCount()-1); a bad index logs and reads a
    // default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    // When off, a second finger is ignored while one is down. On by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // --- device ---
    // In g: a device lying face up reads (0, 0, -1); zero without an accelerometer.
    static Vec3 acceleration();
    static bool accelerometerPresent();
    static int controllerCount();
    static std::vector<std::string> GetJoystickNames();

    // --- named axes and buttons (content/input.json) ---
    // Smoothed value in [-1, 1] for keys; analog sources as processed. Unknown names read 0
    // (and log one warning per name).
    static float GetAxis(std::string_view name);
    // Without smoothing: -1, 0 or 1 for keys.
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Whether the name is in the map or set by a backend.
    static bool HasInput(std::string_view name);

    // --- on-screen controls ---
    // Written by touch UI at a control path ("<Gamepad>/leftStick/x", "<Gamepad>/buttonSouth");
    // bindings with that "virtual" path see the value from the next frame on.
    static void SetVirtualControl(std::string_view path, float value);
    static float GetVirtualControl(std::string_view path);

    // --- set-up ---
    static void SetMap(InputMap map);
    static const InputMap& map();
    // The backend stays installed (and owned here) until removed or Reset.
    static InputBackend* AddBackend(std::unique_ptr<InputBackend> backend);
    static void RemoveBackend(InputBackend* backend);
    template <class T>
    static T* FindBackend() {
        for (InputBackend* b : Backends())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    static std::vector<InputBackend*> Backends();
    // What backends write into.
    static InputDevices& devices();

    // Start of a frame: polls the backends (a timeline applies the events due by `runTime`,
    // the real seconds since the run began), advances presses and releases, and steps the
    // smoothed axes by `unscaledDeltaTime`.
    static void BeginFrame(float runTime, float unscaledDeltaTime);

    // Back to start-up: no backends, an empty map, nothing held.
    static void Reset();
};

}  // namespace engine
