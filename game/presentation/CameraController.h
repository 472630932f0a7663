#pragma once
// CameraController: the player's camera rig that follows the bound car. The player cycles
// through camera presets (chase views, first-person views); the choice is stored per player.
// After each frame's updates the rig moves to the car, turns with it (along the road, along
// the flight path in a jump, or by heading only), lets the player orbit by mouse or drag and
// returns to the automatic view after a hold, swings toward the drift and looks back when
// reversing, keeps the camera out of walls, pushes it back under acceleration, widens the
// field of view with speed and boost, and shakes at high speed. Preset changes and trailer
// hook-ups move the camera softly to its new place.
//
// The rig: this object (at the car's target point) > HorizontalRotation (orbit yaw) >
// VerticalRotation (orbit pitch) > CameraParentTransform (camera offset) > the camera.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"
#include "game/presentation/CameraPreset.h"
#include "game/presentation/CameraRigMath.h"
#include "game/vehicle/InitializePlayer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Vexa {

class CarControllerInput;

class CameraController : public InitializePlayer {
    ENGINE_TYPE(CameraController, Vexa::InitializePlayer)
    using CameraPreset = Vexa::CameraPreset;

    // Orbit sensitivity (degrees of orbit per unit of view input = Sensetivity / 1.5);
    // replaced at creation by the stored "Sensetivity" (1..10).
    static constexpr const char* kSensetivityKey = "Sensetivity";
    static constexpr int kDefaultSensetivity = 4;  // the settings stepper shows the same
    static constexpr int kMinSensetivity = 1;
    static constexpr int kMaxSensetivity = 10;
    static inline int Sensetivity = kDefaultSensetivity;
    // The stored "Sensetivity", clamped into range with a warning.
    static int ReadStoredSensetivity();

    // --- Designer fields ---
    // Source of the view input and of the change-view action. When left unset, the
    // CarControllerInput of the player object this rig belongs to is used.
    engine::Ref<CarControllerInput> UserControl;
    std::vector<CameraPreset> CameraPresets;  // in cycling order
    engine::Ref<engine::Transform> HorizontalRotation;
    engine::Ref<engine::Transform> VerticalRotation;
    engine::Ref<engine::Transform> CameraParentTransform;
    engine::Ref<engine::Camera> MainCamera;  // found or spawned when unset
    float ChangeCameraSpeed = 5.0f;          // rate of the soft move between presets
    float DellayAfterMouseMove = 5.0f;       // seconds of driving a manual orbit holds
    engine::LayerMask ObstacleMask;
    float DistanceToObstacle = 0.1f;  // gap kept to an obstacle, m
    // Split-screen viewports (split screen is off).
    engine::Vec2 CameraRectSize = {1.0f, 0.5f};
    engine::Vec2 CameraRectPosP1 = {0.0f, 0.5f};
    engine::Vec2 CameraRectPosP2 = {0.0f, 0.0f};
    int PlayerIndex = 0;  // player number in the stored-settings key

    // --- State ---
    int ActivePresetIndex() const { return activePresetIndex_; }
    // Null while the rig has no presets.
    const CameraPreset* ActivePreset() const;
    int CurrentFrame() const { return currentFrame_; }
    float TimerAfterMouseMove() const { return orbit_.TimerAfterMouseMove; }
    float TargetHorizontalRotation() const { return orbit_.TargetHorizontalRotation; }
    float TargetVerticalRotation() const { return orbit_.TargetVerticalRotation; }
    float LimitedHorizontalRotation() const { return limitedHorizontalRotation_; }
    float CarSpeedDelta() const { return carSpeedDelta_; }
    float PrevCarSpeed() const { return prevCarSpeed_; }
    float PreInitializedFOV() const { return preInitializedFOV_; }
    engine::Vec3 LocalCameraPos() const { return localCameraPos_; }
    engine::Vec3 CurrentShakeCameraPos() const { return currentShakeCameraPos_; }
    engine::Vec3 TargetShakeCameraPos() const { return targetShakeCameraPos_; }
    float RayDistance() const { return rayDistance_; }
    const engine::RaycastHit& Hit() const { return hit_; }
    bool ManualRotation() const { return manualRotation_; }
    bool IsSoftMoving() const { return softMove_.IsRunning(); }

    // The stored-settings key of a player's preset index: "CameraIndex" + player number.
    static std::string CameraIndexKey(int playerIndex);

    // --- Binding ---
    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    // --- Operations ---
    // Next preset (wrapping to the first), stored for this player, reached by a soft move.
    void SetNextCamera();
    // Re-fits the camera to the car (a hitched trailer makes it longer) by a soft move.
    void SoftMoveCamera() { SoftMoveCamera(true); }
    void SoftMoveCamera(bool needCheckObstacles);
    // Takes the active preset; with `fastCameraRotation` also puts the camera at once where
    // the preset wants it (otherwise the soft move does).
    void UpdateActiveCamera(bool fastCameraRotation);
    // After the car was reset: the rig jumps to it.
    void OnResetCar();
    // Keeps the camera in front of the nearest static obstacle between the car and the
    // camera; true when it moved the camera.
    bool CheckObstacles();
    void ApplyGForce();
    void UpdateEffects();

    // --- Engine steps ---
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Vec3 TargetPoint();
    float CurrentTargetSize() const;
    bool PresetUsable(const CameraPreset& preset) const;
    int ReadStoredPresetIndex() const;
    void EnsurePivots();
    void FindOrSpawnCamera();
    void SubscribeCar();
    void UnsubscribeCar();
    engine::Routine DoSoftMoveCamera(bool needCheckObstacles);

    int activePresetIndex_ = -1;
    int currentFrame_ = -1;
    CameraOrbit orbit_;
    float limitedHorizontalRotation_ = 0.0f;
    engine::RoutineHandle softMove_;
    float carSpeedDelta_ = 0.0f;
    float prevCarSpeed_ = 0.0f;
    float preInitializedFOV_ = 60.0f;
    bool hasPreInitializedFOV_ = false;
    engine::Vec3 targetPoint_ = engine::Vec3::Zero();
    engine::Vec3 localCameraPos_ = engine::Vec3::Zero();
    engine::Vec3 currentShakeCameraPos_ = engine::Vec3::Zero();
    engine::Vec3 targetShakeCameraPos_ = engine::Vec3::Zero();
    float rayDistance_ = 0.0f;
    engine::RaycastHit hit_;
    std::array<engine::RaycastHit, 4> hits_;
    bool manualRotation_ = false;
    bool reportedNoUsablePreset_ = false;

    // Where the event subscriptions went, so they can be taken back.
    engine::Ref<CarController> subscribedCar_;
    engine::Ref<CarControllerInput> subscribedInput_;
};

}  // namespace Vexa
