#pragma once
// Evaluation of one curve segment between two neighbouring keys.
#include "engine/core/AnimationCurve.h"

namespace engine::detail {

// `time` lies in [a.time, b.time] and a.time < b.time.
float EvaluateCurveSegment(const Keyframe& a, const Keyframe& b, float time);

}  // namespace engine::detail
