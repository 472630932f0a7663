#pragma once
// Press state of one key or named button across frames. Backends request changes at any time
// between two frames; Advance takes at most one change per frame, so a press and release that
// both land between two frames still give a frame with the press and a later frame with the
// release, and GetKeyDown / GetKeyUp are each true in exactly one frame per press.
#include <cstddef>
#include <vector>

namespace engine {

class ButtonState {
public:
    bool held() const { return held_; }
    bool down() const { return down_; }
    bool up() const { return up_; }

    void Request(bool pressed) {
        // A runaway source (a stuck script, a flood of events) must not queue up seconds of
        // presses: past this depth only the latest wish is kept.
        constexpr std::size_t kMaxPending = 16;
        if (pending_.size() >= kMaxPending) {
            pending_.back() = pressed;
        } else {
            pending_.push_back(pressed);
        }
    }

    // Start of a frame: clears last frame's edges and applies the oldest pending change.
    void Advance() {
        down_ = up_ = false;
        std::size_t used = 0;
        while (used < pending_.size()) {
            const bool pressed = pending_[used++];
            if (pressed != held_) {
                held_ = pressed;
                (pressed ? down_ : up_) = true;
                break;
            }
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    }

    // Nothing held, nothing pending (focus loss, device reset).
    void Clear() {
        held_ = down_ = up_ = false;
        pending_.clear();
    }

    bool idle() const { return !held_ && !down_ && !up_ && pending_.empty(); }

private:
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    std::vector<bool> pending_;
};

}  // namespace engine
