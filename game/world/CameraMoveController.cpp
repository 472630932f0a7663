/*
 * Flies a camera rig with two poses: input changes the target pose, and Smooth eases the
 * interpolating pose toward it and writes the result to the transform. Update picks MoveBody or
 * the touch path, and does nothing without FCC. The transform is only an output while flying, so
 * code that moves the rig directly must then call SetCameraStateToFreeCam, as TeleportToPosition
 * does, or the next Smooth overwrites the move.
 */
#include "game/world/CameraMoveController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "game/presentation/CameraController.h"
#include "game/services/CursorLocker.h"
#include "game/services/PlatformDetector.h"
#include "game/world/FreeCamController.h"

namespace {
// ln(0.01): a lerp time covers 99 % of the way.
constexpr float kLn001 = -4.605171f;
// The share of the remaining way to cover in this frame. With dt 0.02 and lerpTime 0.2 it is 1 -
// exp(-0.46), about 0.37; ten such frames leave 1 % of the way. A lerp time of zero or less jumps
// straight to the target.
float LerpPct(float dt, float lerpTime) {
    return lerpTime > 0.0f ? 1.0f - std::exp(dt * (kLn001 / lerpTime)) : 1.0f;
}
}  // namespace

void CameraState::Reflect(engine::RecordBuilder<CameraState>& b) {
    b.Field("yaw", &CameraState::yaw)
        .Field("pitch", &CameraState::pitch)
        .Field("roll", &CameraState::roll)
        .Field("x", &CameraState::x)
        .Field("y", &CameraState::y)
        .Field("z", &CameraState::z);
}

void CameraState::SetFromTransform(const engine::Transform& t) {
    const engine::Vec3 e = t.eulerAngles();
    pitch = e.x;
    yaw = e.y;
    roll = e.z;
    const engine::Vec3 p = t.position();
    x = p.x;
    y = p.y;
    z = p.z;
}

void CameraState::Translate(const engine::Vec3& translation) {
    const engine::Vec3 d = engine::Quat::Euler(pitch, yaw, roll) * translation;
    x += d.x;
    y += d.y;
    z += d.z;
}

// Angles are eased as plain numbers with no wrapping: yaw 350 to 370 turns 20 degrees, while 350
// to 10 would turn 340 back. The input code adds to the target yaw without wrapping it, which
// keeps the short way.
void CameraState::LerpTowards(CameraState& target, float pr, float rr) {
    pr = std::clamp(pr, 0.0f, 1.0f);
    rr = std::clamp(rr, 0.0f, 1.0f);
    // The target itself is limited, not a copy, so it can't run on past the edge and leave a
    // stretch to fly back before the rig responds.
    target.x = std::clamp(target.x, -8000.0f, 8000.0f);
    target.y = std::clamp(target.y, -100.0f, 1000.0f);
    target.z = std::clamp(target.z, -8000.0f, 8000.0f);
    yaw += (target.yaw - yaw) * rr;
    pitch += (target.pitch - pitch) * rr;
    roll += (target.roll - roll) * rr;
    x += (target.x - x) * pr;
    y += (target.y - y) * pr;
    z += (target.z - z) * pr;
}

void CameraState::UpdateTransform(engine::Transform& t) const {
    t.SetEulerAngles({pitch, yaw, roll});
    t.SetPosition({x, y, z});
}

void CameraMoveController::Reflect(engine::TypeBuilder<CameraMoveController>& t) {
    t.Field("FCC", &CameraMoveController::FCC)
        .Field("speed", &CameraMoveController::speed)
        .Field("boost", &CameraMoveController::boost)
        .Field("positionLerpTime", &CameraMoveController::positionLerpTime)
        .Field("rotationSens", &CameraMoveController::rotationSens)
        .Field("rotationLerpTime", &CameraMoveController::rotationLerpTime);
}

float CameraMoveController::FrameStep() {
    return std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, kMaxStep);
}

void CameraMoveController::Update() {
    if (!FCC) return;
    // The touch path only moves the rig; turning it goes through RotateCam, which Update does not
    // call.
    if (PlatformDetector::IsMobile() || CursorLocker::UnlockCursorDuringGameplay)
        HandleMobileInputs();
    else
        MoveBody();
}

void CameraMoveController::HandleMobileInputs() {
    if (!FCC) return;
    MoveCam({FCC->GetRightMovement(), FCC->GetForwardMovement()});
}

void CameraMoveController::MoveBody() {
    using engine::Input;
    using engine::KeyCode;
    const float dt = FrameStep();
    const bool keys = Input::keyboardPresent();
    float v = 0.0f;
    if (keys && Input::GetKey(KeyCode::E))
        v = 1.0f;
    else if (keys && Input::GetKey(KeyCode::Q))
        v = -1.0f;
    float r = FCC ? FCC->GetRightMovement() : 0.0f;
    float f = FCC ? FCC->GetForwardMovement() : 0.0f;
    float mult = 1.0f;
    // Shift wins when Control is held too. The lerp times are assigned anew on every call, so
    // values set on the fields elsewhere don't last here.
    if (keys && (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))) {
        mult = 4.5f;
        positionLerpTime = 0.1f;
        rotationLerpTime = 0.35f;
    } else if (keys &&
               (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl))) {
        mult = 0.5f;
        positionLerpTime = 0.9f;
        rotationLerpTime = 0.48f;
    } else {
        positionLerpTime = 0.2f;
        rotationLerpTime = 0.05f;
    }
    r *= mult;
    v *= mult;
    f *= mult;
    // At speed 5 and dt 0.02 a full input moves the target 0.02 * 8 * 5 = 0.8 units, or 3.6 with
    // Shift. The move uses the heading from before this frame's look input.
    m_TargetCameraState.Translate(engine::Vec3(r, v, f) * (dt * 8.0f * speed));
    const engine::Vec2 look = FCC ? FCC->GetCameraRotation() : engine::Vec2::Zero();
    m_TargetCameraState.yaw += look.x * 1.5f * rotationSens * 4.0f;
    m_TargetCameraState.pitch -= look.y * 1.5f * rotationSens * 4.0f;
    Smooth(dt);
}

void CameraMoveController::MoveCam(engine::Vec2 move) {
    const float dt = FrameStep();
    positionLerpTime = 0.35f;
    rotationLerpTime = 0.31f;
    // The touch step grows with the square of the frame time.
    m_TargetCameraState.Translate(engine::Vec3(move.x, 0.0f, move.y) *
                                  (dt * dt * 250.0f * speed * boost));
    Smooth(dt);
}

void CameraMoveController::RotateCam(float x, float y) {
    const float sens = static_cast<float>(Vexa::CameraController::Sensetivity);
    m_TargetCameraState.yaw += rotationSens * x * 1.5f * sens;
    m_TargetCameraState.pitch += rotationSens * y * -1.5f * sens;
    // No lerp times are set here, so the turn eases with the ones the last move left.
    Smooth(FrameStep());
}

void CameraMoveController::Smooth(float dt) {
    m_InterpolatingCameraState.LerpTowards(m_TargetCameraState, LerpPct(dt, positionLerpTime),
                                           LerpPct(dt, rotationLerpTime));
    m_InterpolatingCameraState.UpdateTransform(*transform());
}

void CameraMoveController::TeleportToPosition(const engine::Vec3& pos) {
    transform()->SetPosition(pos);
    SetCameraStateToFreeCam();
}

// Both poses take the transform's values, which leaves no distance to ease over and so no drift
// after a teleport.
void CameraMoveController::SetCameraStateToFreeCam() {
    m_TargetCameraState.SetFromTransform(*transform());
    m_InterpolatingCameraState.SetFromTransform(*transform());
}

ENGINE_REGISTER(CameraMoveController)
