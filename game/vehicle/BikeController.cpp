/*
 * Adds balance, lean, air control, slow reverse and crash detection on top of the car's physics
 * step. Awake records the rest poses of the models, FixedUpdate steers the body by writing its
 * velocities directly, and LateUpdate poses the handlebar, fork and swing arm from the wheels. A
 * crash sets a state that stops the bike's own part of FixedUpdate until ResetVehicle or
 * RestoreVehicle clears it. Without both wheels only the car's step runs.
 */
#include "game/vehicle/BikeController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/BikeReport.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Quat;
using engine::Vec3;

void BikeConfig::Reflect(engine::RecordBuilder<BikeConfig>& r) {
    r.Field("SpeedRollAngle", &BikeConfig::SpeedRollAngle)
        .Field("RollAngualrLimit", &BikeConfig::RollAngualrLimit)
        .Field("WheelOffsetInMaxRoll", &BikeConfig::WheelOffsetInMaxRoll)
        .Field("MaxHeightDiffWheelsForChangeCom", &BikeConfig::MaxHeightDiffWheelsForChangeCom)
        .Field("MaxPitchAngularInAir", &BikeConfig::MaxPitchAngularInAir)
        .Field("MaxYawAngularInAir", &BikeConfig::MaxYawAngularInAir)
        .Field("MaxReverseSpeedForCrash", &BikeConfig::MaxReverseSpeedForCrash)
        .Field("MaxSqrGForceForCrash", &BikeConfig::MaxSqrGForceForCrash)
        .Field("TargetReverseSpeed", &BikeConfig::TargetReverseSpeed);
}

void BikeController::Reflect(engine::TypeBuilder<BikeController>& t) {
    t.Field("Bike", &BikeController::Bike)
        .Field("Handlebar", &BikeController::Handlebar)
        .Field("FrontFork", &BikeController::FrontFork)
        .Field("RearForkParent", &BikeController::RearForkParent)
        .Field("RearFork", &BikeController::RearFork)
        .Field("FrontComPosition", &BikeController::FrontComPosition)
        .Field("RearComPosition", &BikeController::RearComPosition);
}

Wheel* BikeController::FrontWheel() const {
    return Wheels.size() > 0 ? Wheels[0].Get() : nullptr;
}

Wheel* BikeController::RearWheel() const {
    return Wheels.size() > 1 ? Wheels[1].Get() : nullptr;
}

float BikeController::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN, so it is clamped first.
    const float cos = engine::Mathf::Clamp(Vec3::Dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cos) * engine::Mathf::Rad2Deg;
    // The cross product gives the side: about forward (0,0,1), going from (0,1,0) to (1,0,0) has
    // cross (0,0,-1), so the result is -90.
    return Vec3::Dot(axis, Vec3::Cross(from, to)) >= 0.0f ? angle : -angle;
}

void BikeController::Awake() {
    CarController::Awake();
    BikeReport::Ensure();
    // Puts an unrotated pivot between the arm and its old parent, at the arm's position. The arm
    // is then reparented with its world pose kept. This must come before the lock rotation below,
    // which is measured in the pivot's space.
    if (RearFork && !RearForkParent) {
        engine::Transform* arm = RearFork.Get();
        auto* pivot =
            engine::GameObject::Create(arm->gameObject()->name + "_Parent", arm->parent());
        pivot->transform()->SetLocalPosition(arm->localPosition());
        pivot->transform()->SetLocalRotation(Quat::Identity());
        RearForkParent = pivot->transform();
        arm->SetParent(pivot->transform(), true);
    }
    if (Handlebar) HandlebarAwakeRotation = Handlebar->localRotation();
    if (FrontFork) FrontForkAwakePosition = FrontFork->localPosition();
    if (RearForkParent && RearWheel()) {
        const Vec3 r = RearForkParent->InverseTransformPoint(RearWheel()->transform()->position());
        const Vec3 e = Quat::LookRotation(-r).EulerAngles();
        // Negating x cancels the pitch of the look rotation that LateUpdate multiplies in. For a
        // wheel at its awake spot behind the pivot, with no sideways offset, the product is
        // identity, so only suspension travel turns the arm.
        RearForkAwakeLockRotation = Quat::Euler(-e.x, e.y, e.z);
    }
    // Called here for its setup messages; the result is tested again in each physics step.
    CanRide();
}

// A bike needs its two wheels in the list; the models and markers are optional, each part
// that lacks one is skipped. Said once.
bool BikeController::CanRide() {
    const bool wheels = FrontWheel() && RearWheel();
    if (!warnedSetup_) {
        warnedSetup_ = true;
        const std::string& name = gameObject()->name;
        if (!wheels)
            engine::Log::Error(
                "[{}] bike needs a front and a rear wheel in Wheels; it rides "
                "like a car",
                name);
        if (!Handlebar) engine::Log::Error("[{}] bike without Handlebar", name);
        if (!FrontFork) engine::Log::Warning("[{}] bike without FrontFork", name);
        if (!RearFork) engine::Log::Warning("[{}] bike without RearFork", name);
        if (!FrontComPosition || !RearComPosition)
            engine::Log::Warning(
                "[{}] bike without FrontComPosition or RearComPosition: the "
                "rider's pitch does not move the centre of mass",
                name);
    }
    return wheels;
}

Vec3 BikeController::LocalVelocity() const {
    const engine::Rigidbody* rb = RB();
    return rb ? transform()->InverseTransformDirection(rb->velocity()) : Vec3();
}

Vec3 BikeController::LocalOf(const engine::Transform* marker) const {
    return transform()->InverseTransformPoint(marker->position());
}

void BikeController::SetCenterOfMass(const Vec3& local) {
    engine::Rigidbody* rb = RB();
    // Every change rebuilds the body in the physics; one within a tenth of a millimetre (the
    // markers read back through the pose carry float noise) is skipped.
    if (rb && (rb->centerOfMass() - local).SqrMagnitude() > 1e-8f) rb->SetCenterOfMass(local);
}

void BikeController::ShiftCenterOfMass(float pitch) {
    if (!COM) return;
    const Vec3 com = LocalOf(COM.Get());
    // Without pitch input the centre of mass goes back to the COM marker.
    if (pitch == 0.0f || !FrontComPosition || !RearComPosition) {
        SetCenterOfMass(com);
        return;
    }
    float range = Bike.MaxHeightDiffWheelsForChangeCom;
    if (range <= 0.0f) {
        if (!warnedHeightDiff_)
            engine::Log::Warning(
                "[{}] Bike.MaxHeightDiffWheelsForChangeCom {} must be above 0; 0.01 is used",
                gameObject()->name, range);
        warnedHeightDiff_ = true;
        range = 0.01f;
    }
    const float h =
        (FrontWheel()->transform()->position().y - RearWheel()->transform()->position().y) / range;
    const bool forward = pitch > 0.0f;
    const Vec3 target = LocalOf(forward ? FrontComPosition.Get() : RearComPosition.Get());
    // The shift fades as the bike tips the way the rider pushes. With a range of 1 and forward
    // pitch, level wheels give f = 0, the full front position; a front wheel 0.25 below the rear
    // gives 0.25, a quarter of the way back to COM; 1 or more below gives COM itself. Backward
    // pitch mirrors this with the front wheel raised.
    const float f = engine::Mathf::Clamp01(forward ? -h : h);
    SetCenterOfMass(target + (com - target) * f);
}

void BikeController::FixedUpdate() {
    CarController::FixedUpdate();
    engine::Rigidbody* rb = RB();
    // Passing CanRide guarantees both wheel pointers, which the code below and ShiftCenterOfMass
    // use unchecked.
    if (!rb || !CanRide()) return;
    const float dt = engine::Time::fixedDeltaTime();
    Vec3 v = LocalVelocity();
    const Vec3 prev = PrevVelocity;
    // Stored ahead of the early returns, so it stays current during a crash or with a dead wheel.
    PrevVelocity = v;

    Wheel* front = FrontWheel();
    Wheel* rear = RearWheel();
    if (inCrash_ || front->IsDead() || rear->IsDead()) return;

    // The limit is squared: 100 means a change of more than 10 m/s within one step, so dropping
    // from 12 to 1 m/s (121) crashes. As the velocity is body-local, a sudden turn of the body
    // counts as a change too.
    if ((prev - v).SqrMagnitude() > Bike.MaxSqrGForceForCrash ||
        (v.z < -Bike.MaxReverseSpeedForCrash && VehicleIsGrounded())) {
        // Set before the listeners run, so they already see InCrash() as true; later steps return
        // above, so one crash is counted once.
        inCrash_ = true;
        ++crashes_;
        OnCrashAction.SafeInvoke();
        BlockControl = true;
        if (COM) SetCenterOfMass(LocalOf(COM.Get()));
        return;
    }

    Vec3 n = Vec3::Up();
    if (VehicleIsGrounded()) {
        Vec3 sum;
        int grounded = 0;
        for (const auto& wheel : Wheels)
            if (wheel && wheel->IsGrounded()) {
                sum += wheel->GetHit().normal;
                ++grounded;
            }
        // The mean is not unit length on uneven ground, which is fine because SignedAngle divides
        // by the lengths.
        if (grounded > 0) n = sum / static_cast<float>(grounded);
    }
    const engine::Transform* tr = transform();
    roll_ = SignedAngle(n, tr->up(), tr->forward());

    // With the front wheel down, the lean follows VelocityAngle and is full from 5 on, so 2.5
    // gives 0.5. With it up, the steering input sets the lean.
    const float lean = front->IsGrounded()
                           ? engine::Mathf::Clamp(VelocityAngle() / 5.0f, -1.0f, 1.0f)
                           : -HorizontalControl();
    const float leanTarget = Bike.SpeedRollAngle.Evaluate(CurrentSpeed()) * lean;

    ICarControl* control = CarControl();
    if (control) {
        // Added to the current angular velocity in each step, so it acts as an acceleration: at a
        // limit of 2 and a step of 0.02 s, full input adds 0.04 per step.
        AdditionalYawAngular =
            front->IsGrounded() ? 0.0f : Bike.MaxYawAngularInAir * dt * control->Horizontal();
        if (VehicleIsGrounded()) {
            ShiftCenterOfMass(control->Pitch());
            AdditionalPitchAngular = 0.0f;
        } else {
            AdditionalPitchAngular = Bike.MaxPitchAngularInAir * dt * control->Pitch();
        }
    }

    // In reverse the motor gives next to nothing; the speed comes from the velocity written below.
    if (CurrentGear() == -1) {
        rear->SetMotorTorque(rear->RPM() == 0.0f ? -0.001f : 0.0f);
        // Without an input source (taken away by a car switch) the hold aims at standing still.
        const float input = control ? control->BrakeReverse() : 0.0f;
        const float targetZ = -Bike.TargetReverseSpeed * input;
        // Approaches the target at 5 m/s per second, so full input reaches the default 3 m/s from
        // rest in 0.6 s. That target has to stay below MaxReverseSpeedForCrash, or reversing would
        // itself count as a crash.
        v.z = engine::Mathf::MoveTowards(v.z, targetZ, dt * 5.0f);
        rb->SetVelocity(tr->TransformDirection(v));
    }

    const Vec3 a = tr->InverseTransformDirection(rb->angularVelocity());
    const float e = leanTarget - roll_;
    const float rate = Bike.RollAngualrLimit.Evaluate(std::fabs(e)) * (e >= 0.0f ? 1.0f : -1.0f);
    // Pitch and yaw rates are kept and added to, but the roll rate is replaced, which holds the
    // bike up. The extra yaw is added after the conversion, so it turns about the world's
    // vertical, whatever the lean.
    Vec3 world = tr->TransformDirection(Vec3(a.x + AdditionalPitchAngular, a.y, rate));
    world.y += AdditionalYawAngular;
    rb->SetAngularVelocity(world);

    // A roll of 45 with the default 0.1 gives x = -0.05; beyond 90 degrees the shift stays at its
    // maximum.
    const float x = -Bike.WheelOffsetInMaxRoll * engine::Mathf::Clamp(roll_ / 90.0f, -1.0f, 1.0f);
    for (Wheel* wheel : {front, rear}) {
        engine::Transform* wt = wheel->transform();
        const Vec3 p = wt->localPosition();
        wt->SetLocalPosition(Vec3(x, p.y, p.z));
    }
}

void BikeController::LateUpdate() {
    if (!VehicleIsVisible()) return;
    if (Handlebar)
        Handlebar->SetLocalRotation(HandlebarAwakeRotation *
                                    Quat::AngleAxis(CurrentSteerAngle(), Vec3::Up()));
    Wheel* front = FrontWheel();
    if (FrontFork && front && !front->IsDead()) {
        const Vec3 p = front->transform()->InverseTransformPoint(front->Position);
        const Vec3 current = FrontFork->localPosition();
        // Covers half of the remaining distance each frame, which smooths the suspension's
        // movement.
        FrontFork->SetLocalPosition(current + (FrontForkAwakePosition + p - current) * 0.5f);
    }
    Wheel* rear = RearWheel();
    if (RearFork && RearForkParent && rear && !rear->IsDead()) {
        const Vec3 q = RearForkParent->InverseTransformPoint(rear->Position);
        // The sideways part of q is dropped, so the arm only pitches and does not swing out with
        // the wheel's lean shift.
        const Quat target =
            RearForkAwakeLockRotation * Quat::LookRotation(Vec3(-0.0f, -q.y, -q.z), Vec3::Up());
        // The short way round: q and -q are one rotation, and blending them component-wise
        // would pass through zero.
        RearFork->SetLocalRotation(Quat::Lerp(RearFork->localRotation(), target, 0.5f));
    }
}

void BikeController::ClearCrash() {
    inCrash_ = false;
    BlockControl = false;
    // The current velocity, not zero: a restore leaves the bike moving, and a zero here would
    // read as a sudden change and crash it again at once.
    PrevVelocity = LocalVelocity();
}

void BikeController::ResetVehicle() {
    // The base goes first, so that ClearCrash samples the velocity it leaves behind;
    // RestoreVehicle keeps the same order.
    CarController::ResetVehicle();
    ClearCrash();
}

void BikeController::RestoreVehicle(bool forceRestore) {
    VehicleController::RestoreVehicle(forceRestore);
    ClearCrash();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::BikeController)
