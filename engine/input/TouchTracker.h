#pragma once
// Turns finger events into the per-frame touch list. Like keys, a finger changes phase at
// most once per frame: a finger that goes down and up between two frames is reported as
// Began in one frame and Ended in the next, so no tap is lost.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class TouchTracker {
public:
    void Begin(int fingerId, Vec2 position) {
        pending_.push_back({fingerId, Kind::Begin, position, true});
    }
    void Move(int fingerId, Vec2 position) {
        pending_.push_back({fingerId, Kind::Move, position, true});
    }
    void End(int fingerId, Vec2 position) {
        pending_.push_back({fingerId, Kind::End, position, true});
    }
    void End(int fingerId) { pending_.push_back({fingerId, Kind::End, {}, false}); }
    void Cancel(int fingerId) { pending_.push_back({fingerId, Kind::Cancel, {}, false}); }

    // With multi-touch off, a finger that goes down while another is down is ignored.
    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool multiTouch() const { return multiTouch_; }

    // Start of a frame: applies what happened since the last one.
    void Advance();
    // Every finger down now or lifted since the last frame, in the order they went down.
    const std::vector<Touch>& touches() const { return frame_; }
    // Whether the finger is down (has begun and not been reported lifted).
    bool IsDown(int fingerId) const;

    void Clear();

private:
    enum class Kind { Begin, Move, End, Cancel };
    struct Pending {
        int id;
        Kind kind;
        Vec2 position;
        bool hasPosition;
    };
    struct Finger {
        int id;
        Vec2 position;
        Vec2 frameStart;  // position at the previous frame
        TouchPhase phase;
        bool changed;  // began, ended or was canceled in this frame
    };
    Finger* Find(int id);

    std::vector<Pending> pending_;
    std::vector<Finger> fingers_;
    std::vector<Touch> frame_;
    bool multiTouch_ = true;
};

}  // namespace engine
