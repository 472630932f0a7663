/*
 * Keeps the state that links input to the free camera: a drag total, a controls flag, a zoom value
 * with its goal, and the handles of two coroutines. Input arrives through RotateCam and the zoom
 * methods, and readers poll the getters. The handles let a new request join a running zoom or
 * replace a running look.
 */
#pragma once
// FreeCamController: the input side of the free-camera rig: the move stick, the look (mouse,
// or drags on phones), the zoom, and a scripted look at a target.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Joystick;
class Transform;
}  // namespace engine
class CameraMoveController;

class FreeCamController : public engine::Behaviour {
    ENGINE_TYPE(FreeCamController, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<FreeCamController, Vexa::InstanceRule::KeepLast> Instance;
    // Fields of view, so the smaller number is the closer view.
    static constexpr float kZoomedIn = 50.0f;
    static constexpr float kZoomedOut = 75.0f;

    engine::Ref<engine::GameObject> _mobileControlsObject;
    engine::Ref<engine::GameObject> _playerCam;
    engine::Ref<engine::Joystick> moveJoystick;
    bool _enableControlsOnStart = true;
    // Drag not yet taken by GetCameraRotation.
    engine::Vec2 camRotation = engine::Vec2::Zero();
    float hiddenSensMult = 2.0f;
    bool controlsEnabled = true;
    engine::Ref<CameraMoveController> CMC;
    // Starts equal to targetZoom, so no zoom is pending at first.
    float curCameraZoom = kZoomedOut;
    float targetZoom = kZoomedOut;

    void Awake() override;
    void OnDestroy() override { Instance.Release(this); }
    void LateUpdate() override;

    float GetRightMovement() const;
    float GetForwardMovement() const;
    // Not const, unlike the movement getters, because it consumes the stored drag.
    engine::Vec2 GetCameraRotation();
    void RotateCam(float x, float y);
    void ResetCamRotate() { camRotation = engine::Vec2::Zero(); }
    void EnableControls() { controlsEnabled = true; }
    // Silences movement and rotation reads; zooming and scripted looks still work.
    void DisableControls() { controlsEnabled = false; }
    void ZoomIn();
    void ZoomOut();
    float GetCameraFOV() const { return curCameraZoom; }
    void ForceLookAtTarget(engine::Transform* target, float duration, float snapDuration);
    // A turn of 0.1 s and a hold of 0.2 s, about 0.3 s in all.
    void FastLookAtTarget(engine::Transform* target) { ForceLookAtTarget(target, 0.1f, 0.2f); }
    void TeleportPlayerToPosition(const engine::Vec3& pos);
    engine::Transform* GetCameraTransfrom() const;
    engine::Vec3 GetCameraPosition() const;
    engine::Vec3 GetCameraForward() const;
    engine::Quat GetCameraTargetRotation() const;
    bool IsZooming() const { return zoom_.IsRunning(); }
    bool IsLookingAt() const { return lookAt_.IsRunning(); }

private:
    engine::Routine Zoom();
    engine::Routine LookAt(engine::Ref<engine::Transform> target, float duration, float snap);
    engine::RoutineHandle zoom_;
    engine::RoutineHandle lookAt_;
};
