#pragma once
// Wheel: one wheel of a vehicle, wrapping the physics wheel collider on the same object. Each
// physics step it reads the ground contact, smooths and normalises the tyre slip, takes the
// surface under the tyre, sets the collider's friction stiffness from surface and slip, ramps
// the brake, pushes the anti-roll bar and tracks tyre temperature and suspension travel;
// after each frame it places the visible wheel. Damage bends the visible wheel, and a dead
// wheel falls off as a loose body until it is restored.
//
// Layout: the wheel object (WheelCollider + Wheel) is a child of the vehicle; WheelView is a
// child of the wheel object (it is moved, steered and spun); the meshes are children of
// WheelView (they keep their own rotation, e.g. turned round for the left side, and are bent
// by damage).
#include <utility>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/physics/WheelCollider.h"
#include "game/damage/MoveableDO.h"

namespace Vexa {

struct GroundConfig;
class VehicleController;

class Wheel : public MoveableDO {
    ENGINE_TYPE(Wheel, Vexa::MoveableDO)
    Wheel();

    // --- Designer fields ---
    float SteerPercent = 0.0f;  // share of the car's steer angle; 0 = does not steer
    bool DriveWheel = false;
    float MaxBrakeTorque = 0.0f;  // N m at full brake
    bool HandBrakeWheel = false;
    engine::Ref<engine::Transform> WheelView;
    engine::Ref<engine::Transform> WheelHub;  // follows position, tilt and steer, no spin
    float MaxVisualDamageAngle = 5.0f;
    float AntiRollBar = 0.0f;
    engine::Ref<Wheel> AntiRollWheel;  // partner on the same axle
    float MaxSuspensionWheelAngle = 0.0f;
    bool DependentSuspension = false;  // rigid axle: tilt follows the partner

    // --- State ---
    float CurrentForwardSlip() const { return currentForwardSlip_; }
    float CurrentSidewaysSlip() const { return currentSidewaysSlip_; }
    float SlipNormalized() const { return slipNormalized_; }
    float ForwardSlipNormalized() const { return forwardSlipNormalized_; }
    float SidewaysSlipNormalized() const { return sidewaysSlipNormalized_; }
    float SuspensionPos() const { return suspensionPos_; }  // 0 extended .. 1 compressed
    float PrevSuspensionPos() const { return prevSuspensionPos_; }
    float SuspensionPosDiff() const { return suspensionPosDiff_; }
    float WheelTemperature() const { return wheelTemperature_; }  // 0..1
    const engine::Vec3& HitPoint() const { return hitPoint_; }
    bool StopEmitFX = false;  // for the effects; the wheel never reads it
    const engine::Vec3& LocalPositionOnAwake() const { return localPositionOnAwake_; }
    const std::vector<engine::Ref<engine::Transform>>& ViewChilds() const { return viewChilds_; }
    // Local rotation of each entry of ViewChilds at creation.
    const std::vector<std::pair<engine::Ref<engine::Transform>, engine::Quat>>&
    InitialChildRotations() const {
        return initialChildRotations_;
    }
    engine::Transform* InitialParent() const { return initialParent_.Get(); }
    engine::WheelCollider* WheelCollider() const { return collider_.Get(); }
    engine::Vec3 Position;       // wheel pose, world
    engine::Quat Rotation;       // wheel pose, world
    engine::Vec3 LocalPosition;  // wheel pose in the wheel object's space
    VehicleController* Vehicle() const { return vehicle_.Get(); }
    const engine::WheelHit& GetHit() const { return hit_; }
    float CurrentRotateAngle = 0.0f;
    static constexpr float TemperatureChangeSpeed = 0.1f;
    float GroundStiffness = 0.0f;
    float BrakeSpeed = 2.0f;
    float CurrentBrakeTorque = 0.0f;
    const GroundConfig* CurrentGroundConfig() const { return currentGroundConfig_; }
    void SetCurrentGroundConfig(const GroundConfig* config);

    // --- Read-only ---
    float RPM() const;
    float Radius() const;
    bool IsGrounded() const;
    bool IsSteeringWheel() const;
    bool HasForwardSlip() const;
    bool HasSideSlip() const;
    float CurrentMaxSlip() const;
    static const GroundConfig* DefaultGroundConfig();

    // --- Driven by the car every physics step ---
    void SetMotorTorque(float motorTorque, bool forceSetTroque = false);
    void SetBrakeTorque(float brakeTorque);  // fraction 0..1 of MaxBrakeTorque
    void SetHandBrake(bool handBrake);
    void SetSteerAngle(float steerAngle);  // degrees, scaled by SteerPercent

    // Clears the slip after the vehicle was reset.
    void OnResetAction();

    // --- Damage ---
    void SetDamage(float damage) override;
    void DoDeath() override;
    void RestoreObject() override;

    // --- Engine steps ---
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The step's pieces.
    void ApplyStiffness();
    void ApplyBrake(float dt);
    void ApplyAntiRollForce();
    // Suspension travel of a wheel at `height` in its object's space, from the collider.
    float SuspensionPosAt(float height) const;
    // Sideways stiffness factor for a normalised forward slip: 1 up to 1, 0.3 from 2 on.
    static float SidewaysStiffnessFactor(float forwardSlipNormalized);

protected:
    void ReadPose();
    void EnableDetachedCollider(bool enable);

private:
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<engine::WheelCollider> collider_;
    engine::WheelHit hit_;
    float currentForwardSlip_ = 0.0f;
    float currentSidewaysSlip_ = 0.0f;
    float slipNormalized_ = 0.0f;
    float forwardSlipNormalized_ = 0.0f;
    float sidewaysSlipNormalized_ = 0.0f;
    float suspensionPos_ = 0.0f;
    float prevSuspensionPos_ = 0.0f;
    float suspensionPosDiff_ = 0.0f;
    float wheelTemperature_ = 0.0f;
    engine::Vec3 hitPoint_;
    engine::Vec3 localPositionOnAwake_;
    std::vector<engine::Ref<engine::Transform>> viewChilds_;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Quat>> initialChildRotations_;
    engine::Ref<engine::Transform> initialParent_;
    engine::Vec3 initialViewPosition_;
    engine::Quat initialViewRotation_;
    const GroundConfig* currentGroundConfig_ = nullptr;

    friend class WheelTestAccess;
};

}  // namespace Vexa
