#pragma once
// BikeController: the car adapted to two wheels in line (Wheels[0] front, Wheels[1] rear). It
// keeps the car's drivetrain and adds what a two-wheeler needs: it holds the body upright and
// leans it into bends by setting the roll rate, moves the centre of mass with the rider's
// pitch (wheelies and stoppies), gives pitch and yaw control in the air, holds a slow reverse
// speed, shifts the wheel colliders with the lean, animates handlebar, fork and swing arm, and
// detects a crash (a sudden change of velocity, or rolling backwards too fast), after which
// the rider has no control until a reset or a restore.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/math/Quat.h"
#include "game/vehicle/CarController.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct BikeConfig {
    engine::AnimationCurve SpeedRollAngle;    // lean (deg) at full lean input, by speed (m/s)
    engine::AnimationCurve RollAngualrLimit;  // roll rate, by the lean error (deg)
    float WheelOffsetInMaxRoll = 0.1f;        // sideways wheel shift at a lean of 90 degrees
    float MaxHeightDiffWheelsForChangeCom = 1.0f;
    float MaxPitchAngularInAir = 2.0f;
    float MaxYawAngularInAir = 2.0f;
    float MaxReverseSpeedForCrash = 5.0f;  // m/s backwards on the ground
    float MaxSqrGForceForCrash = 100.0f;   // squared change of local velocity in one step
    float TargetReverseSpeed = 3.0f;       // m/s at full reverse input

    static void Reflect(engine::RecordBuilder<BikeConfig>& r);
};

class BikeController : public CarController {
    ENGINE_TYPE(BikeController, Vexa::CarController)

    BikeConfig Bike;
    engine::Ref<engine::Transform> Handlebar;
    engine::Ref<engine::Transform> FrontFork;
    engine::Ref<engine::Transform> RearForkParent;  // made at creation when not set
    engine::Ref<engine::Transform> RearFork;
    engine::Ref<engine::Transform> FrontComPosition;
    engine::Ref<engine::Transform> RearComPosition;
    engine::Action<> OnCrashAction;

    bool InCrash() const { return inCrash_; }
    Wheel* FrontWheel() const;
    Wheel* RearWheel() const;

    engine::Quat HandlebarAwakeRotation;
    engine::Vec3 FrontForkAwakePosition;
    engine::Quat RearForkAwakeLockRotation;
    engine::Vec3 PrevVelocity;  // body-local velocity of the previous physics step
    float AdditionalPitchAngular = 0.0f;
    float AdditionalYawAngular = 0.0f;

    // Signed lean of the body against the ground normal about its forward axis, degrees,
    // positive to the left (the rider's right lean reads negative); updated each step.
    float Roll() const { return roll_; }
    int Crashes() const { return crashes_; }

    void ResetVehicle() override;
    void RestoreVehicle(bool forceRestore = false) override;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Signed angle from `from` to `to` about `axis`, degrees: 0 for (near) zero vectors,
    // non-negative counts as positive.
    static float SignedAngle(const engine::Vec3& from, const engine::Vec3& to,
                             const engine::Vec3& axis);

private:
    bool CanRide();
    void ShiftCenterOfMass(float pitch);
    void SetCenterOfMass(const engine::Vec3& local);
    void ClearCrash();
    engine::Vec3 LocalVelocity() const;
    engine::Vec3 LocalOf(const engine::Transform* marker) const;

    bool inCrash_ = false;
    int crashes_ = 0;
    float roll_ = 0.0f;
    bool warnedSetup_ = false;
    bool warnedHeightDiff_ = false;
};

}  // namespace Vexa
