/*
 * Stores keyframes and turns a time into a value by finding the two keys around it and handing
 * them to the segment evaluator. The functions that change keys here keep them sorted, with finite
 * and distinct times; Evaluate relies on that for its binary search and for a non-zero span when
 * wrapping. SetKeys filters whole lists, and the constructor and the factory functions go through
 * it. MoveKey and the smooth AddKey finish in the plain AddKey, which does the insertion.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/detail/curve_Segment.h"

namespace engine {
namespace {

bool EarlierTime(const Keyframe& k, float time) {
    return k.time < time;
}

// Maps a time outside [start, end] back into it according to the wrap mode.
float WrapTime(float time, float start, float end, WrapMode mode) {
    const double length = static_cast<double>(end) - start;
    const double offset = static_cast<double>(time) - start;
    switch (mode) {
        case WrapMode::Clamp:
            break;
        case WrapMode::Loop: {
            // fmod keeps the sign of the offset, so times before the start need one more length:
            // span 0 to 2, time -0.5 gives -0.5, then 1.5.
            double m = std::fmod(offset, length);
            if (m < 0.0) m += length;
            return static_cast<float>(start + m);
        }
        case WrapMode::PingPong: {
            // One period is there and back. With span 0 to 2, time 3 stays 3 and mirrors to 4 - 3
            // = 1, while time 5 becomes 1 on the next forward pass.
            double m = std::fmod(offset, 2.0 * length);
            if (m < 0.0) m += 2.0 * length;
            if (m > length) m = 2.0 * length - m;
            return static_cast<float>(start + m);
        }
    }
    return time < start ? start : end;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below, and SetKeys would drop the second key with a
    // warning.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    // Both keys keep the default zero tangents, which is what flattens the curve at each end.
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, value}});
    return AnimationCurve({Keyframe{timeStart, value}, Keyframe{timeEnd, value}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so among keys that share a time the one given first survives the filter below.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_.clear();
    keys_.reserve(keys.size());
    int dropped = 0;
    for (const Keyframe& k : keys) {
        if (!std::isfinite(k.time) || (!keys_.empty() && keys_.back().time == k.time)) {
            ++dropped;
            continue;
        }
        keys_.push_back(k);
    }
    if (dropped > 0) {
        Log::Warning("AnimationCurve: dropped {} key(s) with a non-finite or repeated time",
                     dropped);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    // NaN fails each comparison, so without this line the search would run to the end and return
    // the last value.
    if (std::isnan(time)) return first.value;

    if (time < first.time || time > last.time) {
        const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        if (std::isinf(time)) {
            // An endless loop has no meaningful phase at infinity; hold the end instead.
            return time < first.time ? first.value : last.value;
        }
        time = WrapTime(time, first.time, last.time, mode);
        // Clamp lands exactly on an end, and rounding to float can bring a wrapped time there too,
        // so the end values are returned directly.
        if (time <= first.time) return first.value;
        if (time >= last.time) return last.value;
    }

    // First key strictly after `time`; the segment starts one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when time equals the last key's time, as no key lies strictly after it.
    if (next == keys_.end()) return last.value;
    if (next == keys_.begin()) return first.value;
    return detail::EvaluateCurveSegment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    if (!std::isfinite(time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time, EarlierTime);
    if (at != keys_.end() && at->time == time) return -1;
    const Keyframe* prev = at != keys_.begin() ? &*(at - 1) : nullptr;
    const Keyframe* next = at != keys_.end() ? &*at : nullptr;
    // With two neighbours the slope ignores the new value: keys (0, 0) and (2, 4) give 2. At
    // either end it is the slope to the one neighbour, and in an empty curve it stays 0. The
    // neighbour pointers are read before the insertion, which may reallocate keys_.
    float slope = 0.0f;
    if (prev && next) {
        slope = (next->value - prev->value) / (next->time - prev->time);
    } else if (prev) {
        slope = (value - prev->value) / (time - prev->time);
    } else if (next) {
        slope = (next->value - value) / (next->time - time);
    }
    return AddKey(Keyframe{time, value, slope, slope});
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::MoveKey: index {} out of range (curve has {} keys)", index,
                   length());
        return -1;
    }
    const float oldTime = keys_[static_cast<std::size_t>(index)].time;
    // Erased first, so the key's own time does not count as taken and the new index is right: with
    // times 0, 1, 2, moving index 0 to time 3 returns 2.
    keys_.erase(keys_.begin() + index);
    Keyframe moved = key;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), moved.time, EarlierTime);
    if (!std::isfinite(moved.time) || (at != keys_.end() && at->time == moved.time)) {
        // The old time is free again after the erase, so the AddKey below cannot refuse it.
        moved.time = oldTime;
    }
    return AddKey(moved);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::RemoveKey: index {} out of range (curve has {} keys)", index,
                   length());
        return false;
    }
    keys_.erase(keys_.begin() + index);
    return true;
}

}  // namespace engine
