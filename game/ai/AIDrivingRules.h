#pragma once
// The driving rules every AI driver shares, as plain functions of the car's state so they can
// be checked without a scene.
#include "engine/math/Vec3.h"

namespace Vexa::AIDrivingRules {

// Signed angle in degrees about the vertical from the local forward axis to the flat local
// position of a point (positive to the right); 0 for a point at the car's own position.
float AngleToLocalPoint(engine::Vec3 localPoint);
// Steering output for an angle: clamp(angle / maxSteerAngle * gain, -1, 1).
float Steering(float angle, float maxSteerAngle, float gain);
// 1 when driving straight at the turn-prediction point, 0 at lookAngle, back to 1 at twice it.
float CornerSpeedFactor(float angle, float lookAngle);
// Pedal towards a target speed in [-1, 1]: throttle when faster is wanted, brake when slower.
// At a standstill the ratio has no value; its limit is full throttle when any speed is wanted
// and full brake when none is.
float SpeedControl(float targetSpeed, float currentSpeed);
// The unclamped ratio target / current - 1 with the same standstill limit.
float SpeedRatio(float targetSpeed, float currentSpeed);
// The single-bit mask of a layer number; any number names one of the 32 layers (taken
// modulo 32, never negative).
int DetectionMask(int layer);
// Shift of the sideways offset towards `wanted` by at most `step`.
float MoveOffset(float current, float wanted, float step);

}  // namespace Vexa::AIDrivingRules
