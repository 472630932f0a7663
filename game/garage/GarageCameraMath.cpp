/*
 * Pure functions that turn a size class into camera and preview values; each takes it through
 * SafeSizeClass first, which also replaces NaN and infinity by 1.
 */
#include "game/garage/GarageCameraMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace garage {

float SafeSizeClass(float s) {
    return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

float TargetFieldOfView(float s) {
    return SafeSizeClass(s) * 30.0f + 23.0f;
}

CameraPose TargetPose(const CameraPose& start, const CameraPose& big, float s) {
    const float t = engine::Mathf::Clamp01(SafeSizeClass(s) - 1.0f);
    return {engine::Vec3::Slerp(start.position, big.position, t),
            engine::Quat::Slerp(start.rotation, big.rotation, t)};
}

float FieldOfViewBlend(float progress) {
    // Progress 0.5 gives a = 0.6 and a blend of 1.08 - 0.432 = 0.648.
    const float a = engine::Mathf::Clamp01(progress * 1.2f);
    return 3.0f * a * a - 2.0f * a * a * a;
}

float PreviewScale(float s) {
    return 1.0f / std::pow(SafeSizeClass(s), 0.2f);
}

}  // namespace garage
