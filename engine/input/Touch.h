#pragma once
// One finger on the screen as the game sees it in the current frame.
#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase {
    Began,       // first frame of the finger
    Moved,       // moved since the last frame
    Stationary,  // down, not moved since the last frame
    Ended,       // lifted; last frame the finger is reported
    Canceled,    // taken away by the system; last frame the finger is reported
};

struct Touch {
    // Small, stable while the finger is down, reused after: the lowest free number from 0.
    int fingerId = 0;
    // Pixels, origin at the bottom-left of the window.
    Vec2 position;
    // Movement since the last frame, pixels (zero in the Began frame).
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
