#pragma once
// One way of driving a named axis or button: a key pair, a mouse axis, a controller stick or
// trigger, or an on-screen control path. A name may have several; the one farthest from rest
// wins for axes, any one held presses the button.
#include <string>

#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputBinding {
    enum class Source {
        Keys,    // positive / negative key codes (keys, mouse and controller buttons)
        MouseX,  // pointer movement this frame, pixels
        MouseY,
        MouseWheel,      // scroll this frame
        ControllerAxis,  // stick or trigger of any connected controller
        Virtual,         // a value written by on-screen controls (Input::SetVirtualControl)
    };

    Source source = Source::Keys;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    ControllerAxis axis = ControllerAxis::LeftX;
    std::string virtualPath;

    // Keys: the smoothed value moves toward the pressed direction at `sensitivity` units/s
    // and back to 0 at `gravity` units/s. Analog sources: the value is multiplied by it.
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    // Values closer to rest read 0, in the source's own units (stick deflection, control
    // value, pixels of pointer movement; keys: the smoothed value). Sticks, triggers and
    // on-screen controls are rescaled so the output still covers 0..1 past the dead zone.
    float deadZone = 0.001f;
    bool invert = false;
    // Keys: pressing the opposite direction jumps the value to 0 before it moves on.
    bool snap = false;

    // Defaults that differ per source (set before a file's own values are read).
    static InputBinding DefaultsFor(Source source) {
        InputBinding b;
        b.source = source;
        switch (source) {
            case Source::Keys:
                break;
            case Source::MouseX:
            case Source::MouseY:
            case Source::MouseWheel:
                b.sensitivity = 0.1f;
                b.deadZone = 0.0f;
                break;
            case Source::ControllerAxis:
                b.sensitivity = 1.0f;
                b.deadZone = 0.19f;
                break;
            case Source::Virtual:
                b.sensitivity = 1.0f;
                b.deadZone = 0.0f;
                break;
        }
        return b;
    }
};

}  // namespace engine
