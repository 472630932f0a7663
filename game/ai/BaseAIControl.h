#pragma once
// BaseAIControl: what every AI driver shares. It sits next to the car's CarController and
// answers the car's input questions from its own outputs; it owns the tuning record, the boost
// zones and the stuck rule (wait, reverse out, and reset when stuck again soon after).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ai/AIConfigAssets.h"
#include "game/vehicle/ICarControl.h"

namespace engine {
class Rigidbody;
}

namespace Vexa {

class AITrigger;
class CarController;

class BaseAIControl : public engine::Behaviour, public ICarControl {
    ENGINE_TYPE(BaseAIControl, engine::Behaviour)
public:
    engine::Ref<BaseAIConfigAsset> AIConfigAsset;
    Vexa::BaseAIConfig BaseAIConfig;

    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return horizontal_; }
    float Pitch() const override { return 0.0f; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }

    // Reads the sum of throttle and brake; writing v splits it into the two pedals.
    float Vertical() const { return acceleration_ + brakeReverse_; }
    void SetVertical(float v);

    CarController* Car() const { return car_.Get(); }
    int AiDetectionMask() const { return aiDetectionMask_; }
    AITrigger* ActiveTrigger() const { return activeTrigger_.Get(); }
    void SetActiveTrigger(AITrigger* trigger);
    // Whether the start-up step ran through with a config (a driver without one stays idle).
    bool IsReady() const { return ready_; }
    bool InReverse() const { return Reverse; }

    // What the run report says about this driver; a touch is a spell of contact with
    // another car.
    virtual const char* Kind() const { return "base"; }
    int StuckResets() const { return stuckResets_; }
    int StuckReverses() const { return stuckReverses_; }
    float StuckSeconds() const { return stuckSeconds_; }
    int CarContacts() const { return carContacts_; }
    const std::vector<float>& TouchTimes() const { return touchTimes_; }

    // The start-up step (run once, on the driver's first frame); public so a spawner can
    // run it at once.
    virtual void StartUp();
    void StartUpOnce();

    float MaxSpeed() const { return BaseAIConfig.MaxSpeed; }
    float MinSpeed() const { return BaseAIConfig.MinSpeed; }
    float ReverseWaitTime() const { return BaseAIConfig.ReverseWaitTime; }
    float ReverseTime() const { return BaseAIConfig.ReverseTime; }
    float BetweenReverseTimeForReset() const { return BaseAIConfig.BetweenReverseTimeForReset; }
    float OffsetToTargetPoint() const { return BaseAIConfig.OffsetToTargetPoint; }
    float SpeedFactorToTargetPoint() const { return BaseAIConfig.SpeedFactorToTargetPoint; }
    float OffsetTurnPrediction() const { return BaseAIConfig.OffsetTurnPrediction; }
    float SpeedFactorToTurnPrediction() const { return BaseAIConfig.SpeedFactorToTurnPrediction; }
    float LookAngleSppedFactor() const { return BaseAIConfig.LookAngleSppedFactor; }
    float SetSteerAngleMultiplayer() const { return BaseAIConfig.SetSteerAngleMultiplayer; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    virtual void PhysicsStep() {}

    // Shared rules of the forward step.
    float AngleToPoint(const engine::Vec3& worldPoint) const;
    void SteerTowards(const engine::Vec3& worldPoint);
    void SpeedControl(float targetSpeed);
    // End of every forward step: wait while stuck, then reverse out, or reset the car when it
    // sticks again soon after the last manoeuvre. `reverseThrottle` is the reverse pedal.
    void StuckDetection(float reverseThrottle);
    // Replaces the forward step while reversing.
    void ReversingStep();
    void OutputsToRest();
    void AddStuckTime(float seconds) { stuckSeconds_ += seconds; }

    float acceleration_ = 0.0f;
    float brakeReverse_ = 0.0f;
    float horizontal_ = 0.0f;
    bool handBrake_ = false;
    bool boost_ = false;
    bool ready_ = false;
    bool started_ = false;

    bool Reverse = false;
    float ReverseTimer = 0.0f;
    float LastReverseTime = 0.0f;

private:
    engine::Ref<CarController> car_;
    engine::Ref<AITrigger> activeTrigger_;
    int aiDetectionMask_ = 0;
    int stuckResets_ = 0;
    int stuckReverses_ = 0;
    float stuckSeconds_ = 0.0f;
    int carContacts_ = 0;
    struct Contact {
        engine::Ref<engine::Rigidbody> body;
        float last = 0.0f;
    };
    std::vector<Contact> contacts_;
    std::vector<float> touchTimes_;
    void NoteContact(const engine::Collision& collision, bool begins);
};

}  // namespace Vexa
