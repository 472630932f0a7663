// The car's engine step: pedals, traction control, RPM, rev limiter, turbo and boost.
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Mathf;

// With tcs 1 the factor is 1 up to a mean slip of 1, 0.5 at 1.25 and 0 from 1.5. A higher setting
// starts the cut at less slip.
float CarController::TCSFactor(float tcs, float meanForwardSlipNormalized) {
    return Mathf::Clamp(-2.0f * (tcs * 0.5f + meanForwardSlipNormalized - 2.0f), 0.0f, 1.0f);
}

// Torque fades from half the limit: for 40 it is full at 20, half at 30 and gone at 40. A limit of
// zero or less disables this.
float CarController::SpeedLimitFactor(float speed, float speedLimit) {
    if (speedLimit <= 0.0f) return 1.0f;
    return Mathf::Clamp((speed - speedLimit) / (0.5f * speedLimit - speedLimit), 0.0f, 1.0f);
}

// Reads the turbo, boost and traction values UpdateEngine stored, and multiplies them. A turbo of
// 0.5 with 0.2 additional torque gives a factor of 1.1.
float CarController::CurrentMotorTorque() const {
    const float a = Engine.MotorTorqueFromRpmCurve.Evaluate(engineRPM_ * 0.001f);
    const float boost = inBoost_ ? 1.0f + Engine.BoostAdditionalPower : 1.0f;
    const float tcs = Steer.TCS > 0.0f ? tcsMultiplayer_ : 1.0f;
    const float turbo = currentTurbo_ * Engine.TurboAdditionalTorque + 1.0f;
    return a * turbo * boost * tcs * SpeedLimitFactor(CurrentSpeed(), Engine.SpeedLimit);
}

void CarController::UpdateEngine(float dt) {
    ICarControl* control = carControl_.Get();
    if (!engineIsOn_) {
        // A running start routine keeps its values; otherwise the stopped engine is held at zero
        // until a pedal passes half travel.
        if (!startRoutine_.IsRunning()) {
            engineRPM_ = 0.0f;
            currentTurbo_ = 0.0f;
            currentBrake_ = 0.0f;
            currentAcceleration_ = 0.0f;
            if (control && (control->Acceleration() > 0.5f || control->BrakeReverse() > 0.5f))
                StartEngine();
        }
        return;
    }

    // Pedals. An automatic car in reverse drives with the brake pedal and brakes with the
    // throttle.
    if (!control || BlockControl) {
        currentAcceleration_ = 0.0f;
        currentBrake_ = 0.0f;
    } else if (IsLocalVehicle && Gearbox.AutomaticGearBox && currentGear_ < 0) {
        currentAcceleration_ = control->BrakeReverse();
        currentBrake_ = control->Acceleration();
    } else {
        currentAcceleration_ = control->Acceleration();
        currentBrake_ = control->BrakeReverse();
    }

    if (Steer.TCS > 0.0f && currentAcceleration_ > 0.1f) {
        float slip = 0.0f;
        for (const auto& wheel : DriveWheels)
            if (wheel) slip += wheel->ForwardSlipNormalized();
        // The mean is over all list entries, so an empty one counts as a wheel without slip.
        if (!DriveWheels.empty()) slip /= static_cast<float>(DriveWheels.size());
        tcsMultiplayer_ = TCSFactor(Steer.TCS, slip);
    } else {
        tcsMultiplayer_ = 1.0f;
    }

    // Health is applied after the pedal swap and the traction test, so it weakens reverse too but
    // does not shift the 0.1 threshold.
    currentAcceleration_ *= EngineHealth();

    if (inCutOff_) {
        if (cutOffTimer_ > 0.0f) {
            cutOffTimer_ -= dt;
            engineRPM_ += (Engine.TargetCutOffRPM - engineRPM_) *
                          Mathf::Clamp01(Engine.RPMEngineToRPMWheelsFast * dt);
        } else {
            // Clearing the flag here lets the normal RPM follow below resume in the same step.
            engineRPM_ = Engine.TargetCutOffRPM;
            inCutOff_ = false;
        }
    }

    float wheelRPM = 0.0f;
    int alive = 0;
    for (const auto& wheel : DriveWheels) {
        if (!wheel || !wheel->enabled()) continue;
        wheelRPM += wheel->RPM();
        ++alive;
    }
    // With no usable drive wheel the idle RPM stands in, which avoids dividing by zero.
    wheelRPM = alive > 0 ? wheelRPM / static_cast<float>(alive) : Engine.MinRPM;

    engineLoad_ = 0.0f;
    if (!inCutOff_) {
        float target;
        // Wheels turning in the gear's direction drive the RPM: 500 at ratio 8 asks for 4000.
        // Otherwise the engine revs freely with the throttle, so 2000 RPM at half throttle asks
        // for 1500.
        if (!Gearbox.HasRGear && currentGear_ == -1)
            target = 0.0f;
        else if (wheelRPM * static_cast<float>(currentGear_) > 0.0f || InHandBrake())
            target = std::abs(wheelRPM) * std::abs(GearRatio(currentGear_));
        else
            target = (engineRPM_ + 1000.0f) * currentAcceleration_;
        targetRPM_ = Mathf::Clamp(target, Engine.MinRPM, Engine.MaxRPM);
        const float rate = std::abs(currentAcceleration_) > 0.1f && targetRPM_ > engineRPM_
                               ? Engine.RPMEngineToRPMWheelsFast
                               : Engine.RPMEngineToRPMWheelsSlow;
        // Load is taken before the RPM moves, while the gap still exists: a gap of 150 at 0.8
        // throttle gives 0.4. It is negative when the RPM has to fall.
        engineLoad_ =
            Mathf::Clamp(targetRPM_ - engineRPM_, -300.0f, 300.0f) / 300.0f * currentAcceleration_;
        engineRPM_ += (targetRPM_ - engineRPM_) * Mathf::Clamp01(rate * dt);
    }

    // As long as the RPM stays at or above this point, each step restarts the timer.
    if (engineRPM_ >= Engine.CutOffRPM) {
        PlayBackfireWithProbability();
        inCutOff_ = true;
        cutOffTimer_ = Engine.CutOffTime;
    }

    if (Engine.EnableTurbo) {
        const float p =
            Engine.CutOffRPM > 0.0f ? Mathf::Clamp01(engineRPM_ / Engine.CutOffRPM) : 0.0f;
        const float target = changeGearTimer_ > 0.0f || currentAcceleration_ < 0.2f ? 0.0f : p;
        // Build-up is scaled by p, so the turbo spools slowly at low RPM: half the cut-off RPM
        // gives half the increase speed.
        const float rate =
            target > currentTurbo_ ? p * Engine.TurboIncreaseSpeed : Engine.TurboDecreaseSpeed;
        currentTurbo_ += (target - currentTurbo_) * Mathf::Clamp01(rate * dt);
    }

    inBoost_ = Engine.EnableBoost && control && control->Boost() && boostAmount_ > 0.0f &&
               !BlockControl && engine::Time::time() > unlockBoostTime;
    if (inBoost_) {
        RB()->AddForce(transform()->forward() * (3.5f * RB_Force_Boost_Mult * dt),
                       engine::ForceMode::VelocityChange);
        boostAmount_ = Mathf::Max(boostAmount_ - dt, 0.0f);
        // Max returns exactly 0 once the reserve runs out, so the equality test holds and boost is
        // locked for three seconds. The reserve refills during the lock.
        if (boostAmount_ == 0.0f) unlockBoostTime = engine::Time::time() + 3.0f;
    } else {
        boostAmount_ = Mathf::Min(boostAmount_ + dt * BoostRegenSpeed, startBoostAmount_);
    }
}

}  // namespace Vexa
