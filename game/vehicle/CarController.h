#pragma once
// CarController: a car. Every physics step it turns its driver's input (CarControl) into
// engine RPM, drive torque through the gearbox, braking (with ABS and a burnout hold),
// steering with drift assistance that acts on the body's yaw rate, boost and turbo; it also
// runs the engine start sequence and hitches a trailer.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/vehicle/EngineConfig.h"
#include "game/vehicle/GearboxConfig.h"
#include "game/vehicle/ICarControl.h"
#include "game/vehicle/SteerConfig.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

class DamageableObject;
class TrailerController;

class CarController : public VehicleController {
    ENGINE_TYPE(CarController, Vexa::VehicleController)

    // --- Trailer ---
    engine::LayerMask TrailerConnectorMask;
    engine::Ref<engine::Transform> TrailerConnectorPosition;  // hitch point
    engine::Action<> OnConnectTrailer;                        // after a connect or disconnect
    bool CanConnectTrailer() const { return canConnectTrailer_; }
    TrailerController* ConnectedTrailer() const { return connectedTrailer_.Get(); }
    TrailerController* NearestTrailer() const { return nearestTrailer_.Get(); }

    // --- Visible steering wheel ---
    float SteerWheelMaxAngle = 0.0f;
    engine::Ref<engine::Transform> SteerWheel;
    float SteerWheelStartXAngle = 0.0f;  // taken at creation, 0..360

    // --- Driver ---
    ICarControl* CarControl() const { return carControl_.Get(); }
    void SetCarControl(ICarControl* control) { carControl_ = control; }
    bool BlockControl = false;  // ignore the driver entirely

    // --- Engine ---
    bool StartEngineInAwake = false;
    float StartEngineDellay = 0.5f;
    float RB_Force_Boost_Mult = 1.5f;
    float BoostRegenSpeed = 0.3f;
    EngineConfig Engine;
    engine::Ref<DamageableObject> EngineDamageableObject;  // null: the engine cannot be damaged
    engine::Action<float> OnStartEngineAction;             // with the length of the start sequence
    engine::Action<> OnStopEngineAction;
    engine::Action<> BackFireAction;
    bool EngineIsOn() const { return engineIsOn_; }
    float EngineRPM() const { return engineRPM_; }
    float TargetRPM() const { return targetRPM_; }
    float EngineLoad() const { return engineLoad_; }  // -1..1, for the engine sound
    // Per drive wheel: Engine.MaxMotorTorque / drive wheels at creation, times TorqueMult.
    float MaxMotorTorque = 0.0f;
    float CutOffTimer() const { return cutOffTimer_; }  // remaining rev-limiter time
    bool InCutOff() const { return inCutOff_; }
    float CurrentAcceleration() const { return currentAcceleration_; }
    float CurrentTurbo() const { return currentTurbo_; }
    float CurrentBrake() const { return currentBrake_; }
    float BoostAmount() const { return boostAmount_; }
    float StartBoostAmount() const { return startBoostAmount_; }
    bool InBoost() const { return inBoost_; }
    float TCSMultiplayer() const { return tcsMultiplayer_; }

    // --- Steering ---
    SteerConfig Steer;
    float PrevSteerAngle() const { return prevSteerAngle_; }
    float CurrentSteerAngle() const { return currentSteerAngle_; }  // degrees, on the wheels
    float WheelMaxSteerAngle = 0.0f;
    std::vector<engine::Ref<Wheel>> SteeringWheels;
    bool ABSIsActive() const { return absIsActive_; }

    // --- Gearbox ---
    GearboxConfig Gearbox;
    engine::Action<int> OnChangeGearAction;
    int CurrentGear() const { return currentGear_; }  // -1 reverse, 0 neutral, 1.. forward
    void SetCurrentGear(int gear);
    float ChangeGearTimer() const { return changeGearTimer_; }  // no drive torque while > 0
    std::vector<float> AllGearsRatio;                           // by CurrentGear + 1
    // Total ratio of a gear; 0 for a gear the box does not have.
    float GearRatio(int gear) const;
    std::vector<engine::Ref<Wheel>> DriveWheels;

    // --- Read-only ---
    float HorizontalControl() const;
    bool InHandBrake() const;
    float EngineHealth() const;
    float CurrentMotorTorque() const;
    float MaxRPM() const { return Engine.MaxRPM; }
    float MinRPM() const { return Engine.MinRPM; }
    int CurrentGearIndex() const { return currentGear_ + 1; }
    bool InChangeGear() const { return changeGearTimer_ > 0.0f; }

    // --- Operations ---
    void NextGear();
    void PrevGear();
    void StartEngine();
    void StopEngine();
    // Runtime torque factor on the designer's torque (race opponents); setting it again
    // replaces it, and Engine keeps the designer's value.
    void SetTorqueMult(float tm);
    float TorqueMult() const { return torqueMult_; }
    void PlayBackfireWithProbability();
    void PlayBackfireWithProbability(float probability);
    virtual void TryConnectDisconnectTrailer();
    // Bound to interface buttons: the player takes this car / leaves it.
    void EnterInCar();
    void ExitFromCar();
    void ResetVehicle() override;

    // --- Engine steps ---
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- The step's pieces, in order (public for tests and derived vehicles) ---
    void UpdateEngine(float dt);
    void UpdateTransmission(float dt);
    void UpdateBrakes();
    void UpdateSteer(float dt);
    void UpdateSteerWheel();
    void HelpAngularVelocity(float dt);

    // Formulas of the step, free of the physics so they can be checked alone.
    // Traction control factor from the mean normalised forward slip of the drive wheels.
    static float TCSFactor(float tcs, float meanForwardSlipNormalized);
    // Torque factor of the speed limiter: 1 up to half the limit, 0 at the limit.
    static float SpeedLimitFactor(float speed, float speedLimit);
    // Forward slip above which ABS releases a wheel.
    static float ABSThreshold(float abs) { return 2.8f - 1.2f * abs; }
    // Drive torque for a wheel turning at wheelRPM when the engine-matched RPM is m.
    static float LimitWheelTorque(float torque, float engineRPM, float ratio, float wheelRPM);

private:
    engine::Routine DoStartEngine();
    void BuildGears();
    void UpdateMaxMotorTorque();

    engine::Ref<ICarControl> carControl_;
    bool canConnectTrailer_ = false;
    engine::Ref<TrailerController> connectedTrailer_;
    engine::Ref<TrailerController> nearestTrailer_;
    bool engineIsOn_ = false;
    float engineRPM_ = 0.0f;
    float targetRPM_ = 0.0f;
    float engineLoad_ = 0.0f;
    float currentAcceleration_ = 0.0f;
    float currentTurbo_ = 0.0f;
    float currentBrake_ = 0.0f;
    float boostAmount_ = 0.0f;
    float startBoostAmount_ = 0.0f;
    bool inBoost_ = false;
    float tcsMultiplayer_ = 1.0f;
    engine::RoutineHandle startRoutine_;
    float unlockBoostTime = 0.0f;
    bool absIsActive_ = false;
    int currentGear_ = 0;
    float cutOffTimer_ = 0.0f;
    bool inCutOff_ = false;
    float changeGearTimer_ = 0.0f;
    float prevSteerAngle_ = 0.0f;
    float currentSteerAngle_ = 0.0f;
    float torqueMult_ = 1.0f;

    friend class CarControllerTestAccess;
};

}  // namespace Vexa
