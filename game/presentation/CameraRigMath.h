#pragma once
// CameraRigMath: the vehicle camera's rules as plain functions of a preset and the car's
// state (orbit hold, automatic yaw, the rig's turn, field of view, acceleration push and
// speed shake). CameraController applies them to its transforms each frame.
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Vexa {

struct CameraPreset;
struct CameraCarState;

// The player's orbit: where the pivots are heading and how long a manual orbit still holds.
struct CameraOrbit {
    float TimerAfterMouseMove = 0.0f;
    float TargetHorizontalRotation = 0.0f;
    float TargetVerticalRotation = 0.0f;
};

struct CameraRigMath {
    // Degrees of orbit per unit of view input.
    static float OrbitDegreesPerUnit(int sensitivity) {
        return static_cast<float>(sensitivity) / 1.5f;
    }

    // One frame of orbit input (presets with EnableRotation; others reset the targets to 0).
    // A manual orbit restarts from 0 once the hold has run out, and holds for `holdTime`
    // seconds of driving faster than 1 m/s after the input stops; then the automatic view
    // takes over.
    static void UpdateOrbit(CameraOrbit& orbit, const CameraPreset& preset, bool manual,
                            engine::Vec2 viewDelta, int sensitivity, float holdTime,
                            const CameraCarState& car, float dt);

    // Yaw the automatic view aims at: 0 when standing or airborne, backwards in reverse, a
    // share of the drift angle when driving forward; `current` when none applies.
    static float AutoHorizontalRotation(const CameraPreset& preset, const CameraCarState& car,
                                        float current);
    // a * m + (a - a * m) * k, k growing from 0 at 90 degrees of drift to 1 at 180.
    static float DriftYaw(float velocityAngle, float multiplier);

    // Up direction of the rig on a surface with this mean normal: level up to 30 degrees of
    // tilt, fully along the surface at 90.
    static engine::Vec3 SurfaceUp(engine::Vec3 meanNormal);
    // Where the rig's rotation is heading; `current` is kept when the car gives no direction.
    static engine::Quat RigRotationTarget(const CameraPreset& preset, const CameraCarState& car,
                                          engine::Quat current);

    // clamp(speed / 100, 0, 1).
    static float SpeedFactor(float speed);
    static float FovTarget(const CameraPreset& preset, const CameraCarState& car,
                           float speedFactor);

    // Smoothed speed change per physics step.
    static float SpeedDeltaStep(float carSpeedDelta, float speed, float prevSpeed, float lerp);
    // Change of the camera holder's local z for this smoothed speed change.
    static float GForceZOffset(const CameraPreset& preset, float carSpeedDelta);

    // First person: sideways head shift at this head yaw (0 when the limit angle is 0).
    static engine::Vec3 FirstPersonHeadOffset(float limitedYaw, float xOffset, float limitAngle);

    // 0 below MinSpeedForStartShake, 1 from MaxSpeedForMaxShake on.
    static float ShakeFactor(const CameraPreset& preset, float speed);
    // One frame of speed shake: `current` moves toward `target`; a new random target is
    // picked when it is reached.
    static void UpdateShake(const CameraPreset& preset, float speed, float dt,
                            engine::Vec3& current, engine::Vec3& target);
};

}  // namespace Vexa
