// The car's transmission, brakes and steering steps.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {
// The comparison has a tolerance, so a pedal value a rounding error away from zero counts as
// released.
bool IsZero(float a) {
    return Mathf::Approximately(a, 0.0f);
}
}  // namespace

// Gears are stored one place up, so reverse (-1) reads index 0, neutral index 1 and first gear
// index 2. A gear outside the table gives 0, which callers treat as no drive: with five entries,
// gear 3 reads index 4 and gear 4 returns 0.
float CarController::GearRatio(int gear) const {
    const int index = gear + 1;
    if (index < 0 || index >= static_cast<int>(AllGearsRatio.size())) return 0.0f;
    return AllGearsRatio[static_cast<size_t>(index)];
}

// Stops a wheel from outrunning the engine. With ratio 2 and 4000 engine RPM the matching wheel
// speed is 2000 and the margin 200, so torque passes unchanged below 2200 wheel RPM. At 2750, q is
// 1.25 and the result is -0.25 of the torque, which slows the wheel.
float CarController::LimitWheelTorque(float torque, float engineRPM, float ratio, float wheelRPM) {
    const float m = ratio != 0.0f ? engineRPM / ratio : 0.0f;
    // This also catches a ratio of 0, so the division below cannot be by zero. A wheel turning
    // against the gear keeps its full torque.
    if (m == 0.0f || m * wheelRPM < 0.0f) return torque;
    const float margin = std::abs(400.0f / ratio);
    const float q = std::abs(wheelRPM) / (margin + std::abs(m));
    return q >= 1.0f ? torque * (1.0f - q) : torque;
}

// Sends torque to the drive wheels first and picks the gear afterwards, so a shift made here
// affects torque from the next call on. It relies on the pedal values and RPM that UpdateEngine
// stores.
void CarController::UpdateTransmission(float dt) {
    if (IsZero(currentAcceleration_) || (!Gearbox.HasRGear && currentGear_ < 0)) {
        for (const auto& wheel : DriveWheels)
            if (wheel) wheel->SetMotorTorque(0.0f);
    } else {
        const float r = GearRatio(currentGear_);
        // Drive is cut for as long as a gear change lasts.
        const float torque = changeGearTimer_ > 0.0f
                                 ? 0.0f
                                 : currentAcceleration_ * CurrentMotorTorque() * MaxMotorTorque * r;
        for (const auto& wheel : DriveWheels)
            if (wheel) wheel->SetMotorTorque(LimitWheelTorque(torque, engineRPM_, r, wheel->RPM()));
    }

    if (changeGearTimer_ > 0.0f) changeGearTimer_ -= dt;
    // A running gear change blocks another one. Manual gearboxes and cars that are not local take
    // no automatic shift at all.
    if (changeGearTimer_ > 0.0f || !Gearbox.AutomaticGearBox || !IsLocalVehicle) return;

    bool slipping = false, grounded = false;
    float sum = 0.0f;
    for (const auto& wheel : DriveWheels) {
        if (!wheel) continue;
        slipping = slipping || wheel->ForwardSlipNormalized() > 0.9f;
        grounded = grounded || wheel->IsGrounded();
        // Only the sign of this sum is used, to tell whether the drive wheels turn backwards.
        sum += wheel->RPM();
    }
    // The table also holds reverse and neutral, so seven entries make gear 5 the top one.
    const int topGear = static_cast<int>(AllGearsRatio.size()) - 2;

    // One slipping drive wheel is enough to hold back the upshift, since its RPM says little about
    // road speed, while one grounded wheel is enough to allow it.
    if (grounded && !slipping && engineRPM_ > Engine.RPMToNextGear && currentGear_ >= 0 &&
        currentGear_ < topGear) {
        NextGear();
    } else if (currentGear_ >= 1 && (currentGear_ != 1 || engineRPM_ + 10.0f <= Engine.MinRPM)) {
        // The RPM the next lower gear would give, plus the margin, is still under the
        // upshift point. A gear with ratio 0 has no such RPM and never shifts down by it.
        const float ratio = GearRatio(currentGear_);
        // With ratios 2 and 3 for this gear and the one below, 3000 RPM would become 4500. Adding
        // a margin of 500 gives 5000, under an upshift point of 6500, so the gear drops. At 4200
        // RPM the sum is 6800 and the gear stays, which keeps the box from shifting down and
        // straight up again.
        if (ratio != 0.0f &&
            Engine.RPMToNextGear >
                engineRPM_ / ratio * GearRatio(currentGear_ - 1) + Engine.RPMToPrevGearDiff)
            PrevGear();
    }

    // From neutral the brake pedal selects reverse and the throttle first gear; the brake wins if
    // both are pressed.
    if (currentGear_ == 0) {
        if (currentBrake_ > 0.0f)
            SetCurrentGear(-1);
        else if (currentAcceleration_ > 0.0f && topGear >= 1)
            SetCurrentGear(1);
    } else if (currentGear_ > 0 || sum < 0.0f) {
        // A forward gear, or reverse while the wheels roll backwards, is kept until the car has no
        // direction of travel and the driving pedal is released.
        if (VehicleDirection() == 0 && IsZero(currentAcceleration_)) SetCurrentGear(0);
    } else if (IsZero(currentAcceleration_)) {
        // In reverse with wheels not turning backwards, releasing the pedal is enough to return to
        // neutral.
        SetCurrentGear(0);
    }
}

// The first matching case wins: handbrake, burnout, ABS, then plain braking. The ABS flag is
// cleared first, so it describes this step alone.
void CarController::UpdateBrakes() {
    absIsActive_ = false;
    if (InHandBrake()) {
        for (const auto& wheel : Wheels)
            if (wheel) wheel->SetHandBrake(true);
    } else if (currentAcceleration_ > 0.0f && currentBrake_ > 0.0f && CurrentSpeed() < 5.0f) {
        // Burnout: both pedals at low speed hold the car on its free wheels.
        for (const auto& wheel : Wheels)
            if (wheel) wheel->SetBrakeTorque(wheel->DriveWheel ? 0.0f : currentBrake_);
    } else if (Steer.ABS > 0.0f && currentBrake_ > 0.0f) {
        const float threshold = ABSThreshold(Steer.ABS);
        for (const auto& wheel : Wheels) {
            if (!wheel) continue;
            // Each wheel is judged by itself: one above the threshold is released completely for
            // this step while the others keep full brake torque.
            if (wheel->ForwardSlipNormalized() > threshold) {
                wheel->SetBrakeTorque(0.0f);
                absIsActive_ = true;
            } else {
                wheel->SetBrakeTorque(currentBrake_);
            }
        }
    } else {
        for (const auto& wheel : Wheels)
            if (wheel) wheel->SetBrakeTorque(currentBrake_);
    }
}

// Builds a target angle from counter-steer and player input, moves the current angle toward it at
// a limited rate, then adds a correction for the change in velocity angle.
void CarController::UpdateSteer(float dt) {
    const float maxAngle = Steer.MaxSteerAngle;
    const float velocityAngle = VelocityAngle();
    const float speed = CurrentSpeed();
    // Help needs a forward gear, enough speed and a velocity angle that is neither negligible nor
    // beyond the configured maximum.
    const bool assist = std::abs(velocityAngle) > 0.001f &&
                        std::abs(velocityAngle) < Steer.MaxVelocityAngleForHelp &&
                        speed > Steer.MinSpeedForHelp && currentGear_ > 0;
    engine::Rigidbody* rb = RB();

    float counter = 0.0f;
    if (assist) {
        bool grounded = false;
        for (const auto& wheel : SteeringWheels)
            if (wheel && wheel->IsGrounded()) grounded = true;
        // The yaw help needs a steering wheel on the ground; the counter-steer below applies even
        // without one.
        if (grounded) HelpAngularVelocity(dt);
        counter = Mathf::Clamp(velocityAngle * Steer.HelpDriftIntensity, -maxAngle, maxAngle);
    } else if (speed < Steer.MinSpeedForHelp && currentAcceleration_ > 0.0f &&
               currentBrake_ > 0.0f) {
        // Turning on the spot with both pedals.
        Vec3 w = rb->angularVelocity();
        w.y += Steer.HandBrakeAngularHelpCurve.Evaluate(std::abs(w.y)) * HorizontalControl() *
               5.0f * dt;
        rb->SetAngularVelocity(w);
    }

    const int direction = VehicleDirection();
    // With a 30 degree maximum, a velocity angle that grew by 3 degrees since the previous value
    // adds 1 degree of steering.
    const float feedForward =
        direction == 1 ? (velocityAngle - PrevVelocityAngle()) * maxAngle / 90.0f : 0.0f;
    // This factor scales both the player's share of the target and the turning rate below, so a
    // speed limit also slows the steering.
    const float k =
        Steer.EnableSteerLimit && direction >= 1 ? Steer.SteerLimitCurve.Evaluate(speed) : 1.0f;
    // Counter-steer is not reduced by k: with a maximum of 30, counter 10, k 0.5 and full input,
    // the target is 10 + 15 = 25.
    const float target =
        Mathf::Clamp(counter + k * HorizontalControl() * maxAngle, -maxAngle, maxAngle);

    // True when the last step moved the wheels toward the velocity angle without reaching it, such
    // as 10 to 8 with a velocity angle of 5. It must be read before prevSteerAngle_ is
    // overwritten.
    const bool towardVelocity =
        (prevSteerAngle_ > currentSteerAngle_ && currentSteerAngle_ > velocityAngle) ||
        (prevSteerAngle_ < currentSteerAngle_ && currentSteerAngle_ < velocityAngle);
    const engine::AnimationCurve& rateCurve = !assist || towardVelocity
                                                  ? Steer.SteerChangeSpeedToVelocity
                                                  : Steer.SteerChangeSpeedFromVelocity;
    const float rate = rateCurve.Evaluate(std::abs(velocityAngle - currentSteerAngle_));

    prevSteerAngle_ = currentSteerAngle_;
    currentSteerAngle_ = Mathf::MoveTowards(currentSteerAngle_, target, k * rate * dt);
    // The correction comes after the target was clamped, so the sum has to be clamped again.
    currentSteerAngle_ = Mathf::Clamp(feedForward + currentSteerAngle_, -maxAngle, maxAngle);

    for (const auto& wheel : SteeringWheels)
        if (wheel) wheel->SetSteerAngle(currentSteerAngle_);
}

// Changes only the yaw rate. The steering help is computed from the yaw as read, the drift limit
// then damps that yaw, and the help is added last, undamped.
void CarController::HelpAngularVelocity(float dt) {
    engine::Rigidbody* rb = RB();
    Vec3 w = rb->angularVelocity();
    float y = w.y;
    const float h = HorizontalControl();
    const float velocityAngle = VelocityAngle();
    // A maximum of zero or less means full help at every speed and avoids dividing by it.
    const float s = Steer.MaxSpeedForMaxAngularHelp > 0.0f
                        ? Mathf::Clamp01(CurrentSpeed() / Steer.MaxSpeedForMaxAngularHelp)
                        : 1.0f;
    const float base = h * s * dt;

    float add = 0.0f;
    // Helps only when input and velocity angle do not oppose each other. The help grows with the
    // angle, half at 30 degrees and full from 60, and stops at 150.
    if (h * velocityAngle >= 0.0f && std::abs(velocityAngle) < 150.0f)
        add = base * Steer.DriftResistanceCurve.Evaluate(velocityAngle >= 0.0f ? -y : y) *
              Mathf::Clamp01(std::abs(velocityAngle) / 60.0f);
    if (InHandBrake()) add += base * Steer.HandBrakeAngularHelpCurve.Evaluate(-std::abs(y));

    const float limit = Steer.DriftLimitAngle;
    if (limit > 0.0f && y * -velocityAngle > 0.0f && !Wheels.empty()) {
        int grounded = 0;
        for (const auto& wheel : Wheels)
            if (wheel && wheel->IsGrounded()) ++grounded;
        // For a limit of 40 this is 1 up to 20 degrees, 0.5 at 30 and 0 from 40, so damping sets
        // in at half the limit.
        const float g = Mathf::Clamp01((std::abs(velocityAngle) - limit) / (0.5f * limit - limit));
        // The pull toward the damped yaw scales with the share of grounded wheels. With all
        // grounded and dt 0.02 it is 0.2, so at the limit the yaw loses a fifth per step.
        y += (y * g - y) * Mathf::Clamp01(dt * static_cast<float>(grounded) /
                                          static_cast<float>(Wheels.size()) * 10.0f);
    }

    w.y = y + add;
    rb->SetAngularVelocity(w);
}

// Shows the angle UpdateSteer left behind: 15 of 30 degrees turns a wheel with a 450 degree
// maximum by 225.
void CarController::UpdateSteerWheel() {
    if (!SteerWheel) return;
    const float turn = Steer.MaxSteerAngle != 0.0f
                           ? currentSteerAngle_ / Steer.MaxSteerAngle * SteerWheelMaxAngle
                           : 0.0f;
    SteerWheel->SetLocalRotation(Quat::AngleAxis(SteerWheelStartXAngle, Vec3::Right()) *
                                 Quat::AngleAxis(turn, Vec3::Back()));
}

}  // namespace Vexa
