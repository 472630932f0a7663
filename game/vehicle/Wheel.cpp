/*
 * Runs a fixed chain each physics step: contact gives slip, surface and suspension travel, and
 * these feed the friction, brake and anti-roll stages, which write to the collider or the body.
 * The setters used by the car mostly store or pass on targets; the brake target reaches the
 * collider only in the step. LateUpdate turns the same travel and steer angle into the pose of the
 * visible wheel. Awake records the mounting and mesh rotations that RestoreObject needs after
 * damage or detachment. Paired wheels read each other's suspension travel, so one of them may see
 * its partner's value from the previous step.
 */
#include "game/vehicle/Wheel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/GroundDetection.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {
void ConfigureSubsteps(engine::WheelCollider* collider) {
    if (collider) collider->ConfigureVehicleSubsteps(40.0f, 100, 20);
}
// A friction curve whose extremum sits at 0 slip would divide by zero.
float SafeSlip(float slip) {
    // Zero, negative and tiny slips are all raised to 0.001, which keeps the quotient finite.
    return slip > 1e-3f ? slip : 1e-3f;
}
}  // namespace

void Wheel::Reflect(engine::TypeBuilder<Wheel>& t) {
    t.Field("SteerPercent", &Wheel::SteerPercent)
        .Field("DriveWheel", &Wheel::DriveWheel)
        .Field("MaxBrakeTorque", &Wheel::MaxBrakeTorque)
        .Field("HandBrakeWheel", &Wheel::HandBrakeWheel)
        .Field("WheelView", &Wheel::WheelView)
        .Field("WheelHub", &Wheel::WheelHub)
        .Field("MaxVisualDamageAngle", &Wheel::MaxVisualDamageAngle)
        .Field("AntiRollBar", &Wheel::AntiRollBar)
        .Field("AntiRollWheel", &Wheel::AntiRollWheel)
        .Field("MaxSuspensionWheelAngle", &Wheel::MaxSuspensionWheelAngle)
        .Field("DependentSuspension", &Wheel::DependentSuspension)
        .Field("BrakeSpeed", &Wheel::BrakeSpeed);
}

Wheel::Wheel() {
    Health = 100.0f;
    MaxDamage = Mathf::Infinity;
}

// --- Properties ---

float Wheel::RPM() const {
    return collider_ ? collider_->rpm() : 0.0f;
}
float Wheel::Radius() const {
    return collider_ ? collider_->radius : 0.0f;
}
bool Wheel::IsGrounded() const {
    // Asks the collider directly rather than using the stored hit, and a dead wheel never counts
    // as touching the ground.
    return !IsDead() && collider_ && collider_->isGrounded();
}
bool Wheel::IsSteeringWheel() const {
    return !Mathf::Approximately(SteerPercent, 0.0f);
}
bool Wheel::HasForwardSlip() const {
    // The smoothed slip is compared with the point where the friction curve levels off, so a
    // single short peak may not count as sliding.
    return collider_ && currentForwardSlip_ > collider_->forwardFriction.asymptoteSlip;
}
bool Wheel::HasSideSlip() const {
    return collider_ && currentSidewaysSlip_ > collider_->sidewaysFriction.asymptoteSlip;
}
float Wheel::CurrentMaxSlip() const {
    return Mathf::Max(currentForwardSlip_, currentSidewaysSlip_);
}
const GroundConfig* Wheel::DefaultGroundConfig() {
    return GroundDetection::GetDefaultGroundConfig();
}

void Wheel::SetCurrentGroundConfig(const GroundConfig* config) {
    // Comparing pointers means stiffness is taken over only when the surface changes. A null
    // surface leaves the last stiffness in force.
    if (config == currentGroundConfig_) return;
    currentGroundConfig_ = config;
    if (config) GroundStiffness = config->WheelStiffness;
}

// --- Car inputs ---

void Wheel::SetMotorTorque(float motorTorque, bool forceSetTroque) {
    // Wheels that are not driven ignore the call unless it is forced, so their motor torque keeps
    // its earlier value.
    if ((DriveWheel || forceSetTroque) && collider_) collider_->motorTorque = motorTorque;
}

void Wheel::SetBrakeTorque(float brakeTorque) {
    // Stores a target only: with a maximum of 3000, an input of 0.5 asks for 1500, which
    // ApplyBrake then approaches.
    CurrentBrakeTorque = MaxBrakeTorque * brakeTorque;
}

void Wheel::SetHandBrake(bool handBrake) {
    // Writes the same target as SetBrakeTorque, so the later of the two calls decides. Calling
    // this with false, or on a wheel without a hand brake, sets the target to 0.
    CurrentBrakeTorque = handBrake && HandBrakeWheel ? MaxBrakeTorque : 0.0f;
}

void Wheel::SetSteerAngle(float steerAngle) {
    // The percentage may be negative, which steers the wheel the opposite way: -0.5 turns a 30
    // degree input into -15.
    if (IsSteeringWheel() && collider_) collider_->steerAngle = SteerPercent * steerAngle;
}

void Wheel::OnResetAction() {
    currentForwardSlip_ = 0.0f;
    currentSidewaysSlip_ = 0.0f;
    slipNormalized_ = 0.0f;
    SetCurrentGroundConfig(DefaultGroundConfig());
}

// --- Creation ---

void Wheel::Awake() {
    vehicle_ = GetComponentInParent<VehicleController>(true);
    if (!vehicle_) {
        engine::Log::Error("[Wheel] Parents without CarController");
        engine::Object::Destroy(this);
        return;
    }
    collider_ = GetComponent<engine::WheelCollider>();
    if (!collider_) {
        engine::Log::Error("[Wheel] '{}' has no WheelCollider", gameObject()->name);
        engine::Object::Destroy(this);
        return;
    }
    ConfigureSubsteps(collider_.Get());
    localPositionOnAwake_ = transform()->localPosition();
    InitialPos = localPositionOnAwake_;
    InitDamageObject();

    viewChilds_.clear();
    initialChildRotations_.clear();
    if (WheelView) {
        for (engine::Transform* child : WheelView->children()) {
            viewChilds_.push_back(child);
            initialChildRotations_.emplace_back(child, child->localRotation());
        }
        // The original mounting is kept because DoDeath cuts the view loose and RestoreObject has
        // to put it back.
        initialParent_ = WheelView->parent();
        initialViewPosition_ = WheelView->localPosition();
        initialViewRotation_ = WheelView->localRotation();
    }
    SetCurrentGroundConfig(DefaultGroundConfig());

    // The callback holds a checked reference instead of a bare pointer, and registers the wheel as
    // owner so that OnDestroy can remove it.
    engine::Ref<Wheel> self(this);
    vehicle_->AfterResetVehicleAction.Add(
        [self] {
            if (self) self->OnResetAction();
        },
        this);

    ReadPose();
    LocalPosition = Position - transform()->position();
    // Both values start equal, so no false suspension movement appears before the first step.
    suspensionPos_ = prevSuspensionPos_ = SuspensionPosAt(LocalPosition.y);
}

void Wheel::OnDestroy() {
    if (vehicle_) vehicle_->AfterResetVehicleAction.RemoveOwner(this);
}

void Wheel::ReadPose() {
    if (collider_) collider_->GetWorldPose(Position, Rotation);
}

float Wheel::SuspensionPosAt(float height) const {
    if (!collider_) return 0.0f;
    const float top = collider_->center().y;
    // Travel runs from the collider's centre down by the suspension distance. With centre 0 and
    // distance 0.2, a height of -0.05 gives 0.15 / 0.2 = 0.75. Heights outside the range are
    // clamped, and zero travel returns 0 instead of dividing by it.
    const float bottom = top - collider_->suspensionDistance;
    if (top == bottom) return 0.0f;
    return Mathf::Clamp01((height - bottom) / (top - bottom));
}

// --- Physics step ---

void Wheel::FixedUpdate() {
    engine::WheelCollider* collider = collider_.Get();
    if (!collider) return;
    const float dt = engine::Time::fixedDeltaTime();
    ReadPose();
    LocalPosition = transform()->InverseTransformPoint(Position);

    float targetTemperature = 0.0f;
    if (collider->GetGroundHit(hit_)) {
        // Each step averages the old value with the new reading, so a steady slip of 0.8 reads
        // 0.4, then 0.6, then 0.7. The sign is dropped, so spinning and locking count alike.
        currentForwardSlip_ = (currentForwardSlip_ + std::abs(hit_.forwardSlip)) * 0.5f;
        currentSidewaysSlip_ = (currentSidewaysSlip_ + std::abs(hit_.sidewaysSlip)) * 0.5f;
        hitPoint_ = hit_.point;
        // A result of 1 means the slip has reached the peak of the friction curve; more than 1 is
        // past it.
        forwardSlipNormalized_ =
            currentForwardSlip_ / SafeSlip(collider->forwardFriction.extremumSlip);
        sidewaysSlipNormalized_ =
            currentSidewaysSlip_ / SafeSlip(collider->sidewaysFriction.extremumSlip);
        slipNormalized_ = Mathf::Max(forwardSlipNormalized_, sidewaysSlipNormalized_);

        // The default surface applies unless the object that was hit supplies its own for this
        // point.
        const GroundConfig* config = DefaultGroundConfig();
        if (hit_.collider) {
            if (IGroundEntity* entity =
                    GroundDetection::GetGroundEntity(hit_.collider->gameObject()))
                config = entity->GetGroundConfig(hit_.point);
        }
        targetTemperature = HasForwardSlip() || HasSideSlip() ? 1.0f : 0.0f;
        SetCurrentGroundConfig(config);

        // The old travel must be saved before it is overwritten, or the difference would always be
        // 0.
        prevSuspensionPos_ = suspensionPos_;
        suspensionPos_ = SuspensionPosAt(LocalPosition.y);
        suspensionPosDiff_ = suspensionPos_ - prevSuspensionPos_;
    } else {
        // In the air nothing carries over, so the slip average starts from 0 on landing and the
        // suspension counts as fully extended.
        hit_ = engine::WheelHit();
        currentForwardSlip_ = currentSidewaysSlip_ = 0.0f;
        forwardSlipNormalized_ = sidewaysSlipNormalized_ = slipNormalized_ = 0.0f;
        SetCurrentGroundConfig(DefaultGroundConfig());
        suspensionPos_ = prevSuspensionPos_ = suspensionPosDiff_ = 0.0f;
    }

    // At 0.1 per second a cold tyre needs 10 seconds of sliding to reach 1, and cools at the same
    // rate.
    wheelTemperature_ =
        Mathf::MoveTowards(wheelTemperature_, targetTemperature, TemperatureChangeSpeed * dt);

    // These come last because they use the slip, surface stiffness and travel settled above.
    ApplyStiffness();
    ApplyBrake(dt);
    ApplyAntiRollForce();
}

float Wheel::SidewaysStiffnessFactor(float forwardSlipNormalized) {
    // Losing forward grip also costs side grip: a normalised slip of 1.5 gives 0.3 + 0.7 * 0.5 =
    // 0.65.
    return 0.3f + 0.7f * Mathf::Clamp01(2.0f - forwardSlipNormalized);
}

void Wheel::ApplyStiffness() {
    if (!collider_) return;
    collider_->forwardFriction.stiffness = GroundStiffness;
    collider_->sidewaysFriction.stiffness =
        GroundStiffness * SidewaysStiffnessFactor(forwardSlipNormalized_);
}

void Wheel::ApplyBrake(float dt) {
    if (!collider_) return;
    const float current = collider_->brakeTorque;
    // Braking builds up by a share of the remaining gap, while release is immediate. With speed 2
    // and a 0.02 s step the share is 4%, so a target of 1000 gives 40, then 78.4.
    if (CurrentBrakeTorque > current)
        collider_->brakeTorque =
            current + (CurrentBrakeTorque - current) * Mathf::Clamp01(BrakeSpeed * dt);
    else
        collider_->brakeTorque = CurrentBrakeTorque;
}

void Wheel::ApplyAntiRollForce() {
    if (!IsGrounded() || !AntiRollWheel) return;
    engine::Rigidbody* body = collider_->attachedRigidbody();
    if (!body) return;
    // The more compressed wheel pushes its corner of the body up and the other pulls its corner
    // down, which resists roll. With mass 1000, a travel difference of 0.2 and a bar of 1, the
    // force is 600. Each wheel applies only its own half, so both need the other set as partner.
    const Vec3 force = transform()->up() * body->mass() *
                       (suspensionPos_ - AntiRollWheel->SuspensionPos()) * AntiRollBar * 3.0f;
    body->AddForceAtPosition(force, transform()->position());
}

// --- Visuals ---

void Wheel::LateUpdate() {
    if (!vehicle_ || !vehicle_->VehicleIsVisible() || !WheelView) return;
    ReadPose();
    const Vec3 p = WheelView->localPosition();
    // Closes 30% of the gap each frame, which hides the jumps between physics steps: an offset of
    // 0.1 becomes 0.07, then 0.049.
    const Vec3 smoothed = p + (LocalPosition - p) * 0.3f;
    WheelView->SetLocalPosition(smoothed);
    CurrentRotateAngle += RPM() * engine::Time::deltaTime() * 6.28f;

    float tilt;
    if (DependentSuspension && AntiRollWheel) {
        // The side decides the order of subtraction, so both wheels of a rigid axle get the same
        // tilt. With a maximum of 10 and travel of 0.8 on the right and 0.4 on the left, both tilt
        // by 2 degrees.
        const float x1 = transform()->localPosition().x;
        const float x2 = AntiRollWheel->transform()->localPosition().x;
        tilt = x1 >= x2 ? MaxSuspensionWheelAngle *
                              (suspensionPos_ - AntiRollWheel->SuspensionPos()) * 0.5f
                        : MaxSuspensionWheelAngle *
                              (AntiRollWheel->SuspensionPos() - suspensionPos_) * 0.5f;
    } else {
        // Half travel is upright. With a maximum of 10, travel of 0.8 tilts by 3 degrees, mirrored
        // to -3 on the left side.
        tilt = (suspensionPos_ - 0.5f) * MaxSuspensionWheelAngle;
        if (transform()->localPosition().x < 0.0f) tilt = -tilt;
    }
    const float steer = collider_ ? collider_->steerAngle : 0.0f;
    const Quat base = Quat::AngleAxis(tilt, Vec3::Forward()) * Quat::AngleAxis(steer, Vec3::Up());
    WheelView->SetLocalRotation(base);
    // Spin is the rightmost factor, so the wheel turns about its own axle after steer and tilt.
    // The hub gets the base rotation without it.
    WheelView->SetLocalRotation(base * Quat::AngleAxis(CurrentRotateAngle, Vec3::Right()));
    if (WheelHub) {
        WheelHub->SetLocalPosition(smoothed);
        WheelHub->SetLocalRotation(base);
    }
}

// --- Damage ---

void Wheel::SetDamage(float damage) {
    // Taken before the base class applies the hit, so the bend reflects this hit against the
    // earlier state.
    const float clamped = GetClampedDamage(damage);
    MoveableDO::SetDamage(damage);
    if (InitHealth() <= 0.0f) return;
    // With a maximum angle of 5 and a starting health of 100, a hit of 20 bends the meshes by 1
    // degree. Each bend is added to the current rotation, so hits build up until the wheel is
    // restored.
    const Quat bend = Quat::AngleAxis(MaxVisualDamageAngle * clamped / InitHealth(), Vec3::Up());
    for (const auto& child : viewChilds_)
        if (child) child->SetLocalRotation(bend * child->localRotation());
}

void Wheel::EnableDetachedCollider(bool enable) {
    if (!WheelView) return;
    if (auto* meshCollider =
            WheelView->gameObject()->GetComponentInChildren<engine::MeshCollider>(true))
        meshCollider->SetEnabled(enable);
}

void Wheel::DoDeath() {
    MoveableDO::DoDeath();
    currentForwardSlip_ = currentSidewaysSlip_ = slipNormalized_ = 0.0f;
    hit_ = engine::WheelHit();
    SetEnabled(false);
    // With the collider off, the detached wheel no longer holds up its corner of the vehicle.
    if (collider_) collider_->SetEnabled(false);
    if (!WheelView) return;
    // The world pose is kept, so the wheel starts falling from where it was seen.
    WheelView->SetParent(nullptr, true);
    EnableDetachedCollider(true);
    auto* body = WheelView->gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) body = WheelView->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetMass(collider_ ? collider_->mass : 20.0f);
}

void Wheel::RestoreObject() {
    MoveableDO::RestoreObject();
    // Sets the recorded rotations outright, which removes all the bends added by SetDamage.
    for (auto& [child, rotation] : initialChildRotations_)
        if (child) child->SetLocalRotation(rotation);
    SetEnabled(true);
    if (collider_) {
        collider_->SetEnabled(true);
        ConfigureSubsteps(collider_.Get());
    }
    if (!WheelView) return;
    // Only a view that was really detached is mounted again; one still in place keeps its current
    // pose.
    if (WheelView->parent() != initialParent_.Get()) {
        // Back at its mounting, not at the place it rolled to.
        WheelView->SetParent(initialParent_.Get(), false);
        WheelView->SetLocalPosition(initialViewPosition_);
        WheelView->SetLocalRotation(initialViewRotation_);
    }
    EnableDetachedCollider(false);
    // The loose body has to go, or physics would move the view apart from its wheel.
    if (auto* body = WheelView->gameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(true);
        engine::Object::Destroy(body);
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::Wheel)
