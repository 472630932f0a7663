#pragma once
// CameraPreset: one selectable view of the vehicle camera (a chase view at some distance, a
// first-person view). The designer places two marker objects for the camera's offset from
// the car's centre: one for the smallest car, one for the largest; the preset reads their
// poses once and blends between them by the size of the car it follows.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

struct CameraPreset {
    std::string PresetName;
    bool IsFirstPerson = false;  // seen from the car's FirstPersonCameraPos
    bool CheckObstacles = false;
    // First person: the largest head yaw (degrees) and the sideways head shift there (m).
    float LookingBackLimitAngle = 170.0f;
    float LookingBackXOffset = 0.15f;

    // Offset markers (below the orbit pivot); read by Init, then destroyed.
    engine::Ref<engine::Transform> MinCameraLocalPosition;
    engine::Ref<engine::Transform> MaxCameraLocalPosition;
    float MinTargetVehicleSize = 5.0f;   // car size (m) that gets the Min pose
    float MaxTargetVehicleSize = 40.0f;  // car size that gets the Max pose

    // Look-ahead along the car's forward axis at full speed factor (m).
    float VelocityMultiplier = 0.0f;

    // Push the camera back while speeding up, forward while braking.
    bool EnableGForceOffset = false;
    float AccelerationGForceMultiplier = 20.0f;
    float BrakeGForceMultiplier = 10.0f;
    float GForceLerp = 0.01f;  // smoothing of the speed change, per physics step

    // The rig turns with the car and the player may orbit.
    bool EnableRotation = false;
    bool OnlyYRotation = false;  // follow the heading only (no roll, no pitch)
    float MinVerticalAngle = -15.0f;
    float MaxVerticalAngle = 40.0f;
    float SetRotationSpeed = 5.0f;
    float AdditionalRotationMultiplier = 0.5f;  // share of the drift angle the view follows

    float StandardFOV = 60.0f;
    float BoostFOV = 75.0f;
    float SpeedFOVOffset = 30.0f;
    float ChangeFovSpeed = 5.0f;
    float SplitScreenFOVMultiplayer = 0.66f;  // kept for split screen, which is off

    bool EnableShake = true;
    engine::Vec2 ShakeCameraRadius = {0.08f, 0.08f};
    float ShakeSpeed = 1.0f;
    float MinSpeedForStartShake = 15.0f;
    float MaxSpeedForMaxShake = 60.0f;

    // Poses read from the markers by Init.
    engine::Vec3 GetMinLocalPosition = engine::Vec3::Zero();
    engine::Quat GetMinLocalRotation = engine::Quat::Identity();
    engine::Vec3 GetMaxLocalPosition = engine::Vec3::Zero();
    engine::Quat GetMaxLocalRotation = engine::Quat::Identity();

    // Turns the markers into stored poses and destroys their objects (a first-person preset
    // only destroys them). Without a Max marker the Max pose is the Min pose.
    void Init();
    // Blend factor between the Min (0) and Max (1) poses for a car of this size. A preset
    // whose size range is empty or inverted always answers 0 (the Min pose).
    float SizeFactor(float targetSize) const;
    // Camera offset for a car of this size: zero / identity in first person.
    engine::Vec3 GetLocalPosition(float targetSize) const;
    engine::Quat GetLocalRotation(float targetSize) const;

    static void Reflect(engine::RecordBuilder<CameraPreset>& r);
};

}  // namespace Vexa
