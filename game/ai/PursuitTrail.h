#pragma once
// PursuitTrail: the way a chased car went, as crumbs a few metres apart. A pursuer that cannot
// see the point it aims at (the target went round a corner) follows the crumbs instead of
// cutting through the buildings, and keeps to the streets the target took.
#include <vector>

#include "engine/math/Vec3.h"

namespace Vexa {

class PursuitTrail {
public:
    static constexpr float kSpacing = 2.0f;  // metres between crumbs
    static constexpr size_t kMaxCrumbs = 400;

    void Clear();
    // Drops a crumb where the target is once it is kSpacing from the last one.
    void Record(const engine::Vec3& target);
    // Moves on to the crumb nearest `pursuer` among the next few (never back).
    void Advance(const engine::Vec3& pursuer);
    // The point `metres` along the trail from the current crumb (the newest crumb when the
    // trail is shorter); `fallback` with no crumbs.
    engine::Vec3 PointAhead(float metres, const engine::Vec3& fallback) const;

    bool Empty() const { return crumbs_.empty(); }
    size_t Size() const { return crumbs_.size(); }
    size_t Current() const { return current_; }

private:
    std::vector<engine::Vec3> crumbs_;
    size_t current_ = 0;
};

}  // namespace Vexa
