#pragma once
// Keyframed float curves: engine torque maps, tyre grip against slip, volume fades.
// A curve is a value type; keys are kept sorted by time with no two at the same time.
#include <cstddef>
#include <vector>

namespace engine {

// Which sides of a key use their weight. A segment turns into a weighted (Bezier) segment as
// soon as its left key weights Out or its right key weights In.
enum class WeightedMode { None, In, Out, Both };

enum class WrapMode {
    Clamp,    // hold the first / last key value
    Loop,     // repeat the keyed span
    PingPong  // repeat it forwards, then backwards
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key. An infinite tangent makes
    // the segment a step that holds the left key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Reach of the tangent handles as a fraction of the segment's duration, in [0, 1]
    // (clamped when evaluated). 1/3 gives the same shape as an unweighted key.
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a non-finite time or a time already taken are
    // dropped with a logged warning.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Zero tangents at both ends: slow start, slow finish.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // No keys: 0. One key: its value everywhere.
    float Evaluate(float time) const;

    // Inserts in time order and returns the new index, or -1 when a key already sits at that
    // time (or the time is not finite).
    int AddKey(const Keyframe& key);
    // Adds a key whose tangents follow the slope between its neighbours (a smooth key).
    int AddKey(float time, float value);
    // Replaces key `index` by `key` and returns its new index. If another key already sits at
    // key.time, the old key's time is kept instead. -1 for a bad index (logged).
    int MoveKey(int index, const Keyframe& key);
    // False for a bad index (logged).
    bool RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // Unchecked, like std::vector; change keys through MoveKey so the order stays valid.
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
