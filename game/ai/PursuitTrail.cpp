#include "game/ai/PursuitTrail.h"

#include <algorithm>
#include <cstddef>

namespace Vexa {

using engine::Vec3;

namespace {
// How many crumbs ahead Advance looks: 30 m of trail, more than a car covers in a step.
constexpr size_t kSearch = 15;
}  // namespace

void PursuitTrail::Clear() {
    crumbs_.clear();
    current_ = 0;
}

void PursuitTrail::Record(const Vec3& target) {
    if (!crumbs_.empty() && (target - crumbs_.back()).SqrMagnitude() < kSpacing * kSpacing) return;
    if (crumbs_.size() >= kMaxCrumbs) {
        // The oldest half goes; a pursuer that far behind has long lost the target.
        const size_t drop = kMaxCrumbs / 2;
        crumbs_.erase(crumbs_.begin(), crumbs_.begin() + static_cast<std::ptrdiff_t>(drop));
        current_ = current_ > drop ? current_ - drop : 0;
    }
    crumbs_.push_back(target);
}

void PursuitTrail::Advance(const Vec3& pursuer) {
    if (crumbs_.empty()) return;
    size_t best = current_;
    float bestSqr = (crumbs_[current_] - pursuer).SqrMagnitude();
    const size_t end = std::min(crumbs_.size(), current_ + kSearch + 1);
    for (size_t k = current_ + 1; k < end; ++k) {
        const float d = (crumbs_[k] - pursuer).SqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = k;
        }
    }
    current_ = best;
}

Vec3 PursuitTrail::PointAhead(float metres, const Vec3& fallback) const {
    if (crumbs_.empty()) return fallback;
    Vec3 at = crumbs_[current_];
    float left = metres;
    for (size_t k = current_ + 1; k < crumbs_.size(); ++k) {
        const Vec3 step = crumbs_[k] - at;
        const float len = step.Magnitude();
        if (len >= left && len > 0.0f) return at + step * (left / len);
        left -= len;
        at = crumbs_[k];
    }
    return at;
}

}  // namespace Vexa
