#pragma once
// CameraMoveController: flies the free-camera rig. The input sets a target pose (yaw, pitch,
// position); the rig follows it smoothly, 99 % of the way in one lerp time. Real time drives
// it, clamped to 0.04 s a frame, so it flies the same in slow motion and after a hitch.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
template <class S>
class RecordBuilder;
}  // namespace engine
class FreeCamController;

struct CameraState {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;

    void SetFromTransform(const engine::Transform& t);
    // Moves by `translation` in the pose's own axes.
    void Translate(const engine::Vec3& translation);
    // Clamps `target`'s position into the world first (written back), then eases toward it.
    void LerpTowards(CameraState& target, float positionLerpPct, float rotationLerpPct);
    void UpdateTransform(engine::Transform& t) const;
    engine::Vec3 Position() const { return {x, y, z}; }
    static void Reflect(engine::RecordBuilder<CameraState>& b);
};

class CameraMoveController : public engine::Behaviour {
    ENGINE_TYPE(CameraMoveController, engine::Behaviour)

public:
    static constexpr float kMaxStep = 0.04f;  // seconds of one frame at most

    engine::Ref<FreeCamController> FCC;
    float speed = 5.0f;
    float boost = 3.5f;
    float positionLerpTime = 0.2f;
    float rotationSens = 1.0f;
    float rotationLerpTime = 0.01f;
    CameraState m_TargetCameraState;
    CameraState m_InterpolatingCameraState;

    void Update() override;
    void MoveBody();
    void HandleMobileInputs();
    void MoveCam(engine::Vec2 move);
    void RotateCam(float x, float y);
    void TeleportToPosition(const engine::Vec3& pos);
    void SetCameraStateToFreeCam();

    static float FrameStep();

private:
    void Smooth(float dt);
};
