#pragma once
// The garage camera's framing of a car by its size class s (CarTuning's CameraOffsetFactor):
// cars of class 1 or less use the start pose, 2 or more the big-car pose, and a class between
// blends the two on the sphere. A class of 0 or less (a bad value) counts as 1.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace garage {

struct CameraPose {
    engine::Vec3 position;
    engine::Quat rotation;
};

float SafeSizeClass(float s);
// Field of view the move ends at: s x 30 + 23 degrees.
float TargetFieldOfView(float s);
CameraPose TargetPose(const CameraPose& start, const CameraPose& big, float s);
// Share of the field-of-view change done at `progress` (0..1 of the one-second move): a smooth
// step that arrives at 1 / 1.2 of the move.
float FieldOfViewBlend(float progress);
// Uniform scale of the preview car: 1 / s^0.2.
float PreviewScale(float s);

}  // namespace garage
