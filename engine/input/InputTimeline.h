#pragma once
// A scripted run's input: a JSON array of events, each at a time `t` in real (unscaled) seconds
// since the run began, so a paused or slowed game still gets its next event.
//   {"t": 1.0, "key": "W", "down": true}               key by its KeyCode name
//   {"t": 1.0, "button": "HandBrake", "down": true}    named button, as a controller sets it
//   {"t": 1.0, "axis": "Steer", "value": 0.5}          named axis, as a controller sets it
//   {"t": 1.0, "mouse": [x, y], "buttons": [0]}        pointer position; buttons held after it
//   {"t": 1.0, "touch": 0, "phase": "began", "pos": [x, y]}   began|moved|ended|canceled
//   {"t": 1.0, "accel": [x, y, z]}                     device acceleration in g
//   {"t": 1.0, "click": "Canvas/Panel/Button"}          press and release at the centre of a UI
//                                                      object's rect (mouse; a touch on phones)
//   {"t": 1.0, "click": "Canvas/Slider", "at": [1, 0.5]}  ...or at a point of it, 0..1 from its
//                                                      bottom-left corner (a slider's end)
// Positions are pixels with the origin at the bottom-left of the window.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

struct InputTimelineEvent {
    enum class Kind { Key, Button, Axis, Mouse, Touch, Accel, Click };

    double t = 0.0;
    Kind kind = Kind::Key;
    int index = 0;  // position in the file, for messages
    KeyCode key = KeyCode::None;
    std::string name;  // Button, Axis; Click: the object's path
    bool down = false;
    float value = 0.0f;
    Vec2 position;  // Mouse, Touch
    bool hasButtons = false;
    unsigned buttons = 0;  // Mouse: bit n = button n held
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    bool hasPosition = false;  // Touch ended/canceled may leave it out
    Vec3 acceleration;
    Vec2 clickAt{0.5f, 0.5f};  // Click: where in the object's rect
};

class InputTimeline {
public:
    // False (with `error`) when the document is unusable: not JSON, not an array. A single
    // bad event is logged with its index and skipped. Events are ordered by time; events at
    // the same time keep their order in the file.
    static bool Parse(std::string_view json, InputTimeline& out, std::string& error,
                      std::string_view source = "input timeline");
    static bool LoadFile(const std::string& path, InputTimeline& out, std::string& error);

    const std::vector<InputTimelineEvent>& events() const { return events_; }
    bool HasTouch() const;
    bool HasAcceleration() const;

private:
    std::vector<InputTimelineEvent> events_;
};

}  // namespace engine
