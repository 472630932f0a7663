#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

TouchTracker::Finger* TouchTracker::Find(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool TouchTracker::IsDown(int fingerId) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.id == fingerId && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled;
    });
}

void TouchTracker::Advance() {
    // Fingers reported as lifted last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.frameStart = f.position;
        f.changed = false;
    }

    std::vector<Pending> deferred;
    std::vector<int> deferredIds;  // once one event of a finger waits, the later ones wait too
    auto defer = [&](const Pending& p) {
        deferred.push_back(p);
        if (std::find(deferredIds.begin(), deferredIds.end(), p.id) == deferredIds.end())
            deferredIds.push_back(p.id);
    };

    for (const Pending& p : pending_) {
        if (std::find(deferredIds.begin(), deferredIds.end(), p.id) != deferredIds.end()) {
            defer(p);
            continue;
        }
        Finger* f = Find(p.id);
        switch (p.kind) {
            case Kind::Begin:
                if (f != nullptr) {
                    // Lifted this frame: the new touch starts next frame. Otherwise a begin for
                    // a finger that never ended (a lost event): keep it as a move.
                    if (f->changed && f->phase != TouchPhase::Began) {
                        defer(p);
                    } else {
                        f->position = p.position;
                    }
                } else if (multiTouch_ || fingers_.empty()) {
                    fingers_.push_back({p.id, p.position, p.position, TouchPhase::Began, true});
                }
                break;
            case Kind::Move:
                if (f == nullptr) break;  // a finger we ignored or never saw go down
                if (f->changed && f->phase != TouchPhase::Began) {
                    defer(p);
                } else {
                    f->position = p.position;
                }
                break;
            case Kind::End:
            case Kind::Cancel:
                if (f == nullptr) break;
                if (f->changed) {
                    defer(p);  // began (or already ended) this frame: report it next frame
                } else {
                    if (p.hasPosition) f->position = p.position;
                    f->phase = p.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                    f->changed = true;
                }
                break;
        }
    }
    pending_ = std::move(deferred);

    frame_.clear();
    for (auto& f : fingers_) {
        if (!f.changed) {
            f.phase = f.position != f.frameStart ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.phase == TouchPhase::Began ? Vec2() : f.position - f.frameStart;
        t.phase = f.phase;
        frame_.push_back(t);
    }
}

void TouchTracker::Clear() {
    pending_.clear();
    fingers_.clear();
    frame_.clear();
}

}  // namespace engine
