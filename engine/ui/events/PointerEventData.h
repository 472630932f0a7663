#pragma once
// One pointer (the mouse or a finger) as the UI handlers see it.
#include "engine/math/Vec2.h"

namespace engine {

struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;  // kMouse, or the finger id
    Vec2 position;           // window pixels, origin bottom-left
    Vec2 delta;              // movement since the last frame, pixels
    Vec2 pressPosition;      // where the current press started
    Vec2 scrollDelta;        // mouse wheel this frame (+y scrolls up)
    bool pressed = false;    // held down
    bool dragging = false;
};

}  // namespace engine
