/*
 * Holds one camera view's settings and turns them into a camera offset that suits the size of the
 * followed car. Init has to run before the pose getters, because it copies the poses of the marker
 * objects that the getters blend. SizeFactor then supplies one blend factor to both getters, so
 * position and rotation move together between the small-car and large-car poses. First-person
 * presets skip the blend and sit at the origin of their parent.
 */
#include "game/presentation/CameraPreset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"

namespace Vexa {

void CameraPreset::Reflect(engine::RecordBuilder<CameraPreset>& r) {
    // The four GetMin and GetMax poses are not registered, because Init derives them from the two
    // markers.
    r.Field("PresetName", &CameraPreset::PresetName)
        .Field("IsFirstPerson", &CameraPreset::IsFirstPerson)
        .Field("CheckObstacles", &CameraPreset::CheckObstacles)
        .Field("LookingBackLimitAngle", &CameraPreset::LookingBackLimitAngle)
        .Field("LookingBackXOffset", &CameraPreset::LookingBackXOffset)
        .Field("MinCameraLocalPosition", &CameraPreset::MinCameraLocalPosition)
        .Field("MaxCameraLocalPosition", &CameraPreset::MaxCameraLocalPosition)
        .Field("MinTargetVehicleSize", &CameraPreset::MinTargetVehicleSize)
        .Field("MaxTargetVehicleSize", &CameraPreset::MaxTargetVehicleSize)
        .Field("VelocityMultiplier", &CameraPreset::VelocityMultiplier)
        .Field("EnableGForceOffset", &CameraPreset::EnableGForceOffset)
        .Field("AccelerationGForceMultiplier", &CameraPreset::AccelerationGForceMultiplier)
        .Field("BrakeGForceMultiplier", &CameraPreset::BrakeGForceMultiplier)
        .Field("GForceLerp", &CameraPreset::GForceLerp)
        .Field("EnableRotation", &CameraPreset::EnableRotation)
        .Field("OnlyYRotation", &CameraPreset::OnlyYRotation)
        .Field("MinVerticalAngle", &CameraPreset::MinVerticalAngle)
        .Field("MaxVerticalAngle", &CameraPreset::MaxVerticalAngle)
        .Field("SetRotationSpeed", &CameraPreset::SetRotationSpeed)
        .Field("AdditionalRotationMultiplier", &CameraPreset::AdditionalRotationMultiplier)
        .Field("StandardFOV", &CameraPreset::StandardFOV)
        .Field("BoostFOV", &CameraPreset::BoostFOV)
        .Field("SpeedFOVOffset", &CameraPreset::SpeedFOVOffset)
        .Field("ChangeFovSpeed", &CameraPreset::ChangeFovSpeed)
        .Field("SplitScreenFOVMultiplayer", &CameraPreset::SplitScreenFOVMultiplayer)
        .Field("EnableShake", &CameraPreset::EnableShake)
        .Field("ShakeCameraRadius", &CameraPreset::ShakeCameraRadius)
        .Field("ShakeSpeed", &CameraPreset::ShakeSpeed)
        .Field("MinSpeedForStartShake", &CameraPreset::MinSpeedForStartShake)
        .Field("MaxSpeedForMaxShake", &CameraPreset::MaxSpeedForMaxShake);
}

namespace {

// Takes the Ref by reference, so the preset's own field is cleared and no longer points at the
// destroyed object.
void DestroyMarker(engine::Ref<engine::Transform>& marker) {
    if (engine::Transform* t = marker.Get()) engine::Object::Destroy(t->gameObject());
    marker = nullptr;
}

}  // namespace

void CameraPreset::Init() {
    if (IsFirstPerson) {
        DestroyMarker(MinCameraLocalPosition);
        DestroyMarker(MaxCameraLocalPosition);
        return;
    }
    // Min is read before Max because the fallback below copies it. Without a Min marker its pose
    // stays zero and identity. Each pose is copied before its marker is destroyed, so Init should
    // run once: a second call would find no Max marker and overwrite the Max pose with Min.
    if (engine::Transform* min = MinCameraLocalPosition.Get()) {
        GetMinLocalPosition = min->localPosition();
        GetMinLocalRotation = min->localRotation();
        DestroyMarker(MinCameraLocalPosition);
    }
    if (engine::Transform* max = MaxCameraLocalPosition.Get()) {
        GetMaxLocalPosition = max->localPosition();
        GetMaxLocalRotation = max->localRotation();
        DestroyMarker(MaxCameraLocalPosition);
    } else {
        GetMaxLocalPosition = GetMinLocalPosition;
        GetMaxLocalRotation = GetMinLocalRotation;
    }
    // Only warns, since SizeFactor handles such a range itself.
    if (!(MaxTargetVehicleSize > MinTargetVehicleSize))
        engine::Log::Warning(
            "Camera preset '{}': MaxTargetVehicleSize ({}) is not above MinTargetVehicleSize "
            "({}); every car gets the Min pose",
            PresetName, MaxTargetVehicleSize, MinTargetVehicleSize);
}

float CameraPreset::SizeFactor(float targetSize) const {
    const float range = MaxTargetVehicleSize - MinTargetVehicleSize;
    // An empty or inverted range would divide by zero (or blend backwards): Min pose.
    if (!(range > 0.0f)) return 0.0f;
    // The clamp needs ordered bounds, which the check above ensures. With sizes 5 to 40, a 12 m
    // car gives (12 - 5) / 35 = 0.2.
    const float size = engine::Mathf::Clamp(targetSize, MinTargetVehicleSize, MaxTargetVehicleSize);
    return engine::Mathf::Clamp01((size - MinTargetVehicleSize) / range);
}

engine::Vec3 CameraPreset::GetLocalPosition(float targetSize) const {
    if (IsFirstPerson) return engine::Vec3::Zero();
    // For example, Min z -4 and Max z -11 at factor 0.2 give -5.4.
    return GetMinLocalPosition +
           (GetMaxLocalPosition - GetMinLocalPosition) * SizeFactor(targetSize);
}

engine::Quat CameraPreset::GetLocalRotation(float targetSize) const {
    if (IsFirstPerson) return engine::Quat::Identity();
    return engine::Quat::Lerp(GetMinLocalRotation, GetMaxLocalRotation, SizeFactor(targetSize));
}

}  // namespace Vexa
