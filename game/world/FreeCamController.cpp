/*
 * Gathers free-camera input and hands it out on request. Drags add up in camRotation until
 * GetCameraRotation takes them, while the stick is read directly. Zoom requests set a goal that
 * one coroutine eases toward, and LateUpdate copies the result to the camera. A scripted look
 * turns the camera itself and mutes GetCameraRotation while it runs.
 */
#include "game/world/FreeCamController.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Joystick.h"
#include "game/presentation/CameraController.h"
#include "game/services/CursorLocker.h"
#include "game/services/PlatformDetector.h"
#include "game/world/CameraMoveController.h"

void FreeCamController::Reflect(engine::TypeBuilder<FreeCamController>& t) {
    t.Field("_mobileControlsObject", &FreeCamController::_mobileControlsObject)
        .Field("_playerCam", &FreeCamController::_playerCam)
        .Field("moveJoystick", &FreeCamController::moveJoystick)
        .Field("_enableControlsOnStart", &FreeCamController::_enableControlsOnStart)
        .Field("CMC", &FreeCamController::CMC)
        .Method("ZoomIn", &FreeCamController::ZoomIn)
        .Method("ZoomOut", &FreeCamController::ZoomOut)
        .Method("EnableControls", &FreeCamController::EnableControls)
        .Method("DisableControls", &FreeCamController::DisableControls);
}

// Overwrites hiddenSensMult and controlsEnabled, so values set on them earlier are lost;
// _enableControlsOnStart is the setting to change.
void FreeCamController::Awake() {
    Instance.Claim(this);
    const bool touch = PlatformDetector::IsMobile() || CursorLocker::UnlockCursorDuringGameplay;
    if (_mobileControlsObject) _mobileControlsObject->SetActive(touch);
    hiddenSensMult = touch ? 6.0f : 2.0f;
    controlsEnabled = _enableControlsOnStart;
}

// Written each frame, so a field of view set directly on the camera does not last; change
// curCameraZoom or the goal instead.
void FreeCamController::LateUpdate() {
    // The zoom reaches the camera (its field of view follows the zoom value).
    if (_playerCam)
        if (auto* cam = _playerCam->GetComponent<engine::Camera>())
            cam->fieldOfView = curCameraZoom;
}

float FreeCamController::GetRightMovement() const {
    return controlsEnabled && moveJoystick ? moveJoystick->Direction().x : 0.0f;
}

float FreeCamController::GetForwardMovement() const {
    return controlsEnabled && moveJoystick ? moveJoystick->Direction().y : 0.0f;
}

// Reading empties the stored drag, so a second call in the same frame gets none of it. Off phones
// the mouse axes replace the drag. With a Sensetivity of 1 and a multiplier of 6, a drag of 10
// gives 10 * 6 * 0.08 = 4.8.
engine::Vec2 FreeCamController::GetCameraRotation() {
    if (!controlsEnabled || lookAt_.IsRunning()) return engine::Vec2::Zero();
    engine::Vec2 taken = camRotation;
    camRotation = engine::Vec2::Zero();
    if (!PlatformDetector::IsMobile())
        taken = engine::Vec2(engine::Input::GetAxisRaw("Mouse X"),
                             engine::Input::GetAxisRaw("Mouse Y")) *
                1.3f;
    const float sens = static_cast<float>(Vexa::CameraController::Sensetivity);
    return taken * (sens * hiddenSensMult * 0.08f);
}

// Adds instead of replacing, so several drags between two reads count in full: (3, 0) and (2, 1)
// give (5, 1).
void FreeCamController::RotateCam(float x, float y) {
    camRotation = camRotation + engine::Vec2(x, y);
    if (CMC) CMC->RotateCam(x, y);
}

void FreeCamController::ZoomIn() {
    targetZoom = kZoomedIn;
    // A running zoom picks up the new goal by itself; a second routine would fight it over
    // curCameraZoom.
    if (!zoom_.IsRunning()) zoom_ = StartCoroutine(Zoom());
}

void FreeCamController::ZoomOut() {
    targetZoom = kZoomedOut;
    if (!zoom_.IsRunning()) zoom_ = StartCoroutine(Zoom());
}

// targetZoom is read anew each frame and velocity lives across frames, so reversing midway stays
// smooth.
engine::Routine FreeCamController::Zoom() {
    float velocity = 0.0f;
    for (;;) {
        // Easing slows down near the goal, so the last 0.1 is jumped: at 50.08 with a goal of 50
        // the value becomes 50 and the routine ends.
        if (std::fabs(curCameraZoom - targetZoom) <= 0.1f) {
            curCameraZoom = targetZoom;
            co_return;
        }
        curCameraZoom =
            engine::Mathf::SmoothDamp(curCameraZoom, targetZoom, velocity, 0.2f,
                                      engine::Mathf::Infinity, engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

// A new look replaces the running one and starts from wherever the camera points then. The target
// is held as a Ref so that the routine can notice it is gone.
void FreeCamController::ForceLookAtTarget(engine::Transform* target, float duration, float snap) {
    if (lookAt_.IsRunning()) StopCoroutine(lookAt_);
    lookAt_ = StartCoroutine(LookAt(engine::Ref<engine::Transform>(target), duration, snap));
}

// Two phases: a turn from the starting direction over duration, then a hold on the target for snap
// seconds. Both aim at the target's current position, so a moving target is followed. A time of
// 0.01 or less skips its phase, which also keeps the divisions away from zero.
engine::Routine FreeCamController::LookAt(engine::Ref<engine::Transform> target, float duration,
                                          float snap) {
    engine::Transform* cam = GetCameraTransfrom();
    if (cam && target) {
        float start = engine::Time::time();
        float progress = 0.0f;
        const engine::Vec3 f0 = cam->forward();
        while (progress < 0.99f && duration > 0.01f && target) {
            progress = (engine::Time::time() - start) / duration;
            cam->SetRotation(engine::Quat::LookRotation(
                engine::Vec3::Slerp(f0, target->position() - cam->position(), progress)));
            co_await engine::NextFrame{};
        }
        start = engine::Time::time();
        progress = 0.0f;
        if (snap > 0.01f) {
            do {
                if (!target) break;
                progress = (engine::Time::time() - start) / snap;
                cam->SetRotation(engine::Quat::LookRotation(target->position() - cam->position()));
                co_await engine::NextFrame{};
            } while (progress < 0.99f);
        }
        cam->SetRotation(engine::Quat::Identity());
    }
    // Drags made during the look were stored but not read; without this they would swing the view
    // as soon as it ends.
    camRotation = engine::Vec2::Zero();
}

void FreeCamController::TeleportPlayerToPosition(const engine::Vec3& pos) {
    if (CMC) CMC->TeleportToPosition(pos);
}

// Null without a player camera. The getters below then fall back to the origin, the forward axis
// and no rotation, so their callers need no test.
engine::Transform* FreeCamController::GetCameraTransfrom() const {
    return _playerCam ? _playerCam->transform() : nullptr;
}
engine::Vec3 FreeCamController::GetCameraPosition() const {
    const engine::Transform* t = GetCameraTransfrom();
    return t ? t->position() : engine::Vec3::Zero();
}
engine::Vec3 FreeCamController::GetCameraForward() const {
    const engine::Transform* t = GetCameraTransfrom();
    return t ? t->forward() : engine::Vec3::Forward();
}
engine::Quat FreeCamController::GetCameraTargetRotation() const {
    const engine::Transform* t = GetCameraTransfrom();
    return t ? t->rotation() : engine::Quat::Identity();
}

ENGINE_REGISTER(FreeCamController)
