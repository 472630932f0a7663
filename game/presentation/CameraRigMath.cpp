/*
 * Turns a preset, the car's state and the previous values into camera targets: orbit angles, rig
 * rotation, field of view and small position offsets. Nothing is stored here; the caller owns the
 * CameraOrbit and the two shake vectors and passes them back in each time. UpdateOrbit chooses
 * between the player's orbit and the yaw from AutoHorizontalRotation, which in turn uses DriftYaw.
 * RigRotationTarget uses SurfaceUp for a car on the ground.
 */
#include "game/presentation/CameraRigMath.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/presentation/CameraCarState.h"
#include "game/presentation/CameraPreset.h"

namespace Vexa {

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {

// At or below this squared horizontal speed (about 0.32 m/s) the car counts as standing.
constexpr float kStandingSqrSpeed = 0.1f;
constexpr float kMovingSpeed = 1.0f;

}  // namespace

void CameraRigMath::UpdateOrbit(CameraOrbit& orbit, const CameraPreset& preset, bool manual,
                                engine::Vec2 viewDelta, int sensitivity, float holdTime,
                                const CameraCarState& car, float dt) {
    if (!preset.EnableRotation) {
        orbit.TargetHorizontalRotation = 0.0f;
        orbit.TargetVerticalRotation = 0.0f;
        return;
    }
    if (manual) {
        // Once the hold has run out, the targets contain the automatic yaw, such as 180 in
        // reverse. Clearing them keeps a new manual orbit from starting at that angle.
        if (orbit.TimerAfterMouseMove <= 0.0f) {
            orbit.TargetHorizontalRotation = 0.0f;
            orbit.TargetVerticalRotation = 0.0f;
        }
        const float s = OrbitDegreesPerUnit(sensitivity);
        // At sensitivity 4 a unit of input is 4 / 1.5 = 2.67 degrees, so 10 units add 26.7. Yaw
        // accumulates without a limit; only pitch is clamped.
        orbit.TargetHorizontalRotation += viewDelta.x * s;
        orbit.TargetVerticalRotation =
            Mathf::Clamp(orbit.TargetVerticalRotation - viewDelta.y * s, preset.MinVerticalAngle,
                         preset.MaxVerticalAngle);
        orbit.TimerAfterMouseMove = holdTime;
        return;
    }
    if (orbit.TimerAfterMouseMove > 0.0f) {
        // The hold runs down only while driving, so a parked car keeps the player's view.
        if (car.speed > kMovingSpeed) orbit.TimerAfterMouseMove -= dt;
        return;
    }
    orbit.TargetVerticalRotation = 0.0f;
    orbit.TargetHorizontalRotation =
        AutoHorizontalRotation(preset, car, orbit.TargetHorizontalRotation);
}

float CameraRigMath::AutoHorizontalRotation(const CameraPreset& preset, const CameraCarState& car,
                                            float current) {
    // The order of the tests matters: standing or airborne wins over reverse, and reverse wins
    // over drift. Both 180 and -180 face backwards, but the sign counts where yaw is used as a
    // number, as in FirstPersonHeadOffset.
    if (car.horizontalSqrSpeed <= kStandingSqrSpeed || !car.grounded) return 0.0f;
    if (car.reverse) return preset.IsFirstPerson && car.driverOnRight ? -180.0f : 180.0f;
    if (car.speed > kMovingSpeed)
        return DriftYaw(car.velocityAngle, preset.AdditionalRotationMultiplier);
    return current;
}

float CameraRigMath::DriftYaw(float velocityAngle, float multiplier) {
    const float a = velocityAngle;
    // With multiplier 0.5, a drift of 60 gives 30, 135 gives 67.5 + 67.5 * 0.5 = 101.25, and 180
    // gives the full 180. The sign of the angle is kept.
    const float k = Mathf::Clamp01((Mathf::Abs(a) - 90.0f) / 90.0f);
    return a * multiplier + (a - a * multiplier) * k;
}

Vec3 CameraRigMath::SurfaceUp(Vec3 meanNormal) {
    const float g = Vec3::Angle(meanNormal, Vec3::Up());
    const float k = Mathf::Clamp01((g - 30.0f) / 60.0f);
    // At 60 degrees of tilt k is 0.5, which leans the result 30 degrees. The blend is not
    // normalized, so use it as a direction only.
    return Vec3::Up() + (meanNormal - Vec3::Up()) * k;
}

Quat CameraRigMath::RigRotationTarget(const CameraPreset& preset, const CameraCarState& car,
                                      Quat current) {
    if (!preset.EnableRotation) return Quat::Identity();
    if (preset.IsFirstPerson) return car.firstPersonRotation;
    if (preset.OnlyYRotation) {
        const Vec3 flat(car.forward.x, 0.0f, car.forward.z);
        // A car standing on its nose or tail has no heading to follow.
        if (flat.SqrMagnitude() < 1e-8f) return current;
        return Quat::LookRotation(flat, Vec3::Up());
    }
    // In a jump the rig looks along the flight path. The horizontal speed test keeps out a purely
    // vertical velocity, which is parallel to the up vector and has no heading.
    if (!car.grounded && car.speed > kMovingSpeed && car.horizontalSqrSpeed > kStandingSqrSpeed)
        return Quat::LookRotation(car.velocity, Vec3::Up());
    return Quat::LookRotation(car.forward, SurfaceUp(car.meanGroundNormal));
}

float CameraRigMath::SpeedFactor(float speed) {
    return Mathf::Clamp01(speed / 100.0f);
}

float CameraRigMath::FovTarget(const CameraPreset& preset, const CameraCarState& car,
                               float speedFactor) {
    // Braking during boost clamps to 0. With the default preset, speed factor 0.5 gives 60 + 15 =
    // 75 degrees, and full boost raises that to 90.
    const float b = car.inBoost ? Mathf::Clamp01(car.currentAcceleration) : 0.0f;
    return preset.StandardFOV + (preset.BoostFOV - preset.StandardFOV) * b +
           speedFactor * preset.SpeedFOVOffset;
}

float CameraRigMath::SpeedDeltaStep(float carSpeedDelta, float speed, float prevSpeed, float lerp) {
    // Each call closes the fraction lerp of the gap, so the smoothing depends on the number of
    // calls, not on elapsed time.
    return carSpeedDelta + ((speed - prevSpeed) - carSpeedDelta) * Mathf::Clamp01(lerp);
}

float CameraRigMath::GForceZOffset(const CameraPreset& preset, float carSpeedDelta) {
    if (!preset.EnableGForceOffset) return 0.0f;
    const float mult =
        carSpeedDelta > 0.0f ? preset.AccelerationGForceMultiplier : preset.BrakeGForceMultiplier;
    // With the default multipliers a delta of 0.05 gives -1, and -0.05 gives +0.5.
    return -carSpeedDelta * mult;
}

Vec3 CameraRigMath::FirstPersonHeadOffset(float limitedYaw, float xOffset, float limitAngle) {
    // A zero limit angle pins the head forward; dividing by it would give NaN.
    if (!(Mathf::Abs(limitAngle) > 0.0f)) return Vec3::Zero();
    // Nothing is clamped here, so the yaw must already be within the limit. Yaw 85 with limit 170
    // and offset 0.15 shifts by 0.075.
    return Vec3(limitedYaw * xOffset / limitAngle, 0.0f, 0.0f);
}

float CameraRigMath::ShakeFactor(const CameraPreset& preset, float speed) {
    const float min = preset.MinSpeedForStartShake;
    const float range = preset.MaxSpeedForMaxShake - min;
    // An empty or inverted speed range is a step at the start speed (no division by zero).
    if (!(range > 0.0f)) return speed >= min ? 1.0f : 0.0f;
    return Mathf::Clamp01((speed - min) / range);
}

void CameraRigMath::UpdateShake(const CameraPreset& preset, float speed, float dt, Vec3& current,
                                Vec3& target) {
    if (!preset.EnableShake) {
        current = Vec3::Zero();
        target = Vec3::Zero();
        return;
    }
    float k = ShakeFactor(preset, speed);
    // Below the start speed the factor is 0, which would make the step below zero and leave the
    // camera stuck off centre.
    if (speed < preset.MinSpeedForStartShake) {
        target = Vec3::Zero();
        k = 1.0f;  // settle back at full rate
    } else if ((current - target).SqrMagnitude() < 1e-10f) {
        // k scales both the reach of the new target and the speed toward it. Abs keeps the random
        // range in order for a negative radius.
        const float rx = Mathf::Abs(preset.ShakeCameraRadius.x);
        const float ry = Mathf::Abs(preset.ShakeCameraRadius.y);
        target = Vec3(k * engine::Random::Presentation().Range(-rx, rx),
                      k * engine::Random::Presentation().Range(-ry, ry), 0.0f);
    }
    // A negative speed would push the camera away from the target without end.
    current = Vec3::MoveTowards(current, target, k * Mathf::Max(preset.ShakeSpeed, 0.0f) * dt);
}

}  // namespace Vexa
