/*
 * Connects a wheel component to the wheel system and hands back what the simulation left in
 * `state_`. Enabling joins the wheel to the system, and disabling, destroying or destructing it
 * takes it out. The wheel system and its vehicles are friends that share `state_`, from which the
 * read-outs here take the ground contact, spin and pose. Only the sub-step setup and the reset on
 * disable write to it in this code.
 */
#include "engine/physics/WheelCollider.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/wheel/Vehicle.h"

namespace engine {

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("radius", &WheelCollider::radius)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Field("sphereCast", &WheelCollider::sphereCast);
}
ENGINE_REGISTER(WheelCollider)

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    // Leave can run up to three times for one wheel (disable, destroy, destructor), so it has to
    // accept a wheel that has already left.
    wheel::WheelSystem::Leave(this);
}

float WheelCollider::rpm() const {
    // Converts rad/s to turns per minute: 10 rad/s * 60 / (2 * PI) is about 95.5 rpm.
    return state_.angularVelocity * (60.0f / (2.0f * Mathf::PI));
}

bool WheelCollider::vehicleAsleep() const {
    return vehicle_ && vehicle_->asleep();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!state_.grounded) return false;
    hit.point = state_.point;
    hit.normal = state_.normal;
    hit.forwardDir = state_.forwardDir;
    hit.sidewaysDir = state_.sidewaysDir;
    hit.force = state_.force;
    hit.forwardSlip = state_.forwardSlip;
    hit.sidewaysSlip = state_.sidewaysSlip;
    hit.collider = state_.collider.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform* t = transform();
    const float travel =
        std::isfinite(suspensionDistance) && suspensionDistance > 0.0f ? suspensionDistance : 0.0f;
    // Where the suspension held the wheel in the last step: never above the top of the travel,
    // hanging fully extended in the air.
    const float below = state_.grounded ? Mathf::Clamp(state_.travel, 0.0f, travel) : travel;
    // With a travel of 0.3, a grounded wheel at 0.1 sits 0.1 below the centre point and an
    // airborne one 0.3 below. A negative or NaN distance counts as no travel.
    position = t->TransformPoint(center()) - t->up() * below;
    const float steer = std::isfinite(steerAngle) ? steerAngle : 0.0f;
    // Read right to left: spin about the axle first, then steer, then the object's rotation. With
    // spin and steer swapped, the steering axis would roll with the wheel.
    rotation = t->rotation() * Quat::AngleAxis(steer, Vec3::Up()) *
               Quat::AngleAxis(state_.spinAngle, Vec3::Right());
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    // Shared by every wheel, so a later call on any of them carries a higher serial than an
    // earlier one.
    static std::atomic<uint64_t> serial{0};
    wheel::SubstepConfig& c = state_.substeps;
    c.speedThreshold = std::isfinite(speedThreshold) ? speedThreshold : 5.0f;
    // Out-of-range counts are pulled in, not refused: 0 becomes 1 and 50 becomes 20.
    c.stepsBelow = Mathf::Clamp(stepsBelowThreshold, 1, kMaxSubsteps);
    c.stepsAbove = Mathf::Clamp(stepsAboveThreshold, 1, kMaxSubsteps);
    c.serial = ++serial;
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();
    wheel::WheelSystem::Join(this);
}

void WheelCollider::OnDisable() {
    wheel::WheelSystem::Leave(this);
    // A disabled wheel touches nothing, pushes nothing and stops turning.
    const wheel::SubstepConfig substeps = state_.substeps;
    // `substeps` and `reported` outlive the reset below; otherwise a configured sub-step setup
    // would fall back to its defaults whenever the wheel is disabled.
    const uint64_t reported = state_.reported;
    state_ = wheel::WheelState();
    state_.substeps = substeps;
    state_.reported = reported;
    Collider::OnDisable();
}

void WheelCollider::OnDestroy() {
    wheel::WheelSystem::Leave(this);
}

}  // namespace engine
