/*
 * Describes the joint types to the reflection system and turns their settings into per-axis
 * motion, limits, springs and motors. Enabling a joint hands it to the physics world and disabling
 * takes it out again. Each concrete type's ConfigureAxes writes into the JointAxes it is given:
 * entries 0 to 2 are linear, 3 to 5 angular, with 3 turning about the joint's axis. Whatever an
 * override does not write keeps the value it came in with. Angles are kept in degrees in the
 * components and leave here in radians, while linear limits stay in metres.
 */
#include "engine/physics/Joint.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Reflect.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/JointAxes.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

void JointLimits::Reflect(RecordBuilder<JointLimits>& r) {
    r.Field("min", &JointLimits::min)
        .Field("max", &JointLimits::max)
        .Field("bounciness", &JointLimits::bounciness);
}
void JointSpring::Reflect(RecordBuilder<JointSpring>& r) {
    r.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}
void JointMotor::Reflect(RecordBuilder<JointMotor>& r) {
    r.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force);
}
void SoftJointLimit::Reflect(RecordBuilder<SoftJointLimit>& r) {
    r.Field("limit", &SoftJointLimit::limit).Field("bounciness", &SoftJointLimit::bounciness);
}
void SoftJointLimitSpring::Reflect(RecordBuilder<SoftJointLimitSpring>& r) {
    r.Field("spring", &SoftJointLimitSpring::spring).Field("damper", &SoftJointLimitSpring::damper);
}

// Holds the settings shared by the joint types; the Reflect functions of the derived types below
// name only their own fields.
void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("connectedAnchor", &Joint::connectedAnchor)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque)
        .Field("enableCollision", &Joint::enableCollision)
        .ExecutionOrder(order::kJoint);
}
ENGINE_REGISTER(Joint)

void Joint::OnEnable() {
    // With no world to join, enabling does nothing and the joint stays unbuilt.
    if (auto* w = phys::PhysicsWorld::Get()) w->AddJoint(*this);
}

void Joint::OnDisable() {
    if (auto* w = phys::PhysicsWorld::Find()) w->RemoveJoint(*this);
}

void Joint::CaptureFrames() {
    // Does nothing without a world, so a caller that poses a body for this call must put it back
    // either way.
    if (auto* w = phys::PhysicsWorld::Get()) w->CaptureJointFrames(*this);
}

// --- HingeJoint ---
void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.Field("useLimits", &HingeJoint::useLimits)
        .Field("limits", &HingeJoint::limits)
        .Field("useSpring", &HingeJoint::useSpring)
        .Field("spring", &HingeJoint::spring)
        .Field("useMotor", &HingeJoint::useMotor)
        .Field("motor", &HingeJoint::motor);
}
ENGINE_REGISTER(HingeJoint)

Vec3 HingeJoint::SecondaryAxis() const {
    // The base class answers Up, which is parallel to the hinge axis when that axis is vertical,
    // as on a door, and two parallel axes do not define a frame. A perpendicular derived from the
    // axis works for other directions too.
    return Vec3::AnyPerpendicular(axis);
}

// Writes angular X only; the other five axes stay locked, as in FixedJoint. Limits, spring and
// motor are tested separately, so they can act together.
void HingeJoint::ConfigureAxes(phys::JointAxes& axes) const {
    phys::AxisSettings& a = axes.axis[3];
    if (useLimits) {
        a.motion = phys::AxisSettings::Limited;
        // Each end is clamped to a half turn before conversion: a min of -200 becomes -180, then
        // about -3.14 radians.
        a.low = Mathf::Clamp(limits.min, -180.0f, 180.0f) * Mathf::Deg2Rad;
        a.high = Mathf::Clamp(limits.max, -180.0f, 180.0f) * Mathf::Deg2Rad;
        // Limits entered the wrong way round still give a valid range: min 30 and max -10 become
        // -10..30.
        if (a.low > a.high) std::swap(a.low, a.high);
        a.bounce = limits.bounciness;
    } else {
        // Has to be set explicitly, since an axis left alone is locked and the hinge could not
        // turn.
        a.motion = phys::AxisSettings::Free;
    }
    if (useSpring) {
        a.spring = true;
        a.stiffness = spring.spring;
        a.damping = spring.damper;
        // Only the target needs converting, because stiffness is already per radian: 90 degrees
        // becomes about 1.57.
        a.target = spring.targetPosition * Mathf::Deg2Rad;
    }
    if (useMotor) {
        a.motor = true;
        a.motorVelocity = motor.targetVelocity * Mathf::Deg2Rad;
        a.motorForce = motor.force;
    }
}

// --- FixedJoint ---
void FixedJoint::Reflect(TypeBuilder<FixedJoint>&) {}
ENGINE_REGISTER(FixedJoint)

void FixedJoint::ConfigureAxes(phys::JointAxes&) const {}  // every axis locked

// --- CharacterJoint ---
void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}
ENGINE_REGISTER(CharacterJoint)

void CharacterJoint::ConfigureAxes(phys::JointAxes& axes) const {
    // Twist about the joint axis has separate low and high limits, so its range need not be
    // centred on the starting pose; -20 and 70 are fine.
    auto& twist = axes.axis[3];
    twist.motion = phys::AxisSettings::Limited;
    twist.low = Mathf::Clamp(lowTwistLimit.limit, -180.0f, 180.0f) * Mathf::Deg2Rad;
    twist.high = Mathf::Clamp(highTwistLimit.limit, -180.0f, 180.0f) * Mathf::Deg2Rad;
    if (twist.low > twist.high) std::swap(twist.low, twist.high);
    // The axis takes one bounce value for both ends, so the livelier limit decides: 0.2 and 0.5
    // give 0.5.
    twist.bounce = std::max(lowTwistLimit.bounciness, highTwistLimit.bounciness);
    // The middle axis of the XYZ order cannot pass 90 degrees.
    const float s1 = Mathf::Clamp(std::fabs(swing1Limit.limit), 0.0f, 89.0f) * Mathf::Deg2Rad;
    // Swing limits are half-ranges and their sign is dropped: -30 and 30 both mean -30..30
    // degrees. This last axis may use the full half turn.
    const float s2 = Mathf::Clamp(std::fabs(swing2Limit.limit), 0.0f, 180.0f) * Mathf::Deg2Rad;
    // The values are matched by position: motion, low, high, bounce. A change to the order of the
    // AxisSettings fields must be carried over here. A swing1Limit of 40 degrees gives about
    // -0.70..0.70 radians.
    axes.axis[4] = {phys::AxisSettings::Limited, -s1, s1, swing1Limit.bounciness};
    axes.axis[5] = {phys::AxisSettings::Limited, -s2, s2, swing2Limit.bounciness};
}

// --- ConfigurableJoint ---
void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .Field("xMotion", &ConfigurableJoint::xMotion)
        .Field("yMotion", &ConfigurableJoint::yMotion)
        .Field("zMotion", &ConfigurableJoint::zMotion)
        .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .Field("linearLimit", &ConfigurableJoint::linearLimit)
        .Field("linearLimitSpring", &ConfigurableJoint::linearLimitSpring)
        .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .Field("angularXLimitSpring", &ConfigurableJoint::angularXLimitSpring)
        .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .Field("angularYZLimitSpring", &ConfigurableJoint::angularYZLimitSpring)
        .Field("configuredInWorldSpace", &ConfigurableJoint::configuredInWorldSpace);
}
ENGINE_REGISTER(ConfigurableJoint)

namespace {
phys::AxisSettings::Motion MotionOf(ConfigurableJointMotion m) {
    switch (m) {
        case ConfigurableJointMotion::Locked:
            return phys::AxisSettings::Locked;
        case ConfigurableJointMotion::Limited:
            return phys::AxisSettings::Limited;
        case ConfigurableJointMotion::Free:
            return phys::AxisSettings::Free;
    }
    // Reached only when the stored number matches no enumerator; such an axis is left free rather
    // than locked.
    return phys::AxisSettings::Free;
}
}  // namespace

void ConfigurableJoint::ConfigureAxes(phys::JointAxes& axes) const {
    const ConfigurableJointMotion linear[3] = {xMotion, yMotion, zMotion};
    // One distance serves X, Y and Z as a half-range, sign ignored. Each axis is bounded by
    // itself, so 0.5 on three limited axes describes a box from -0.5 to 0.5, not a sphere of
    // radius 0.5.
    const float lin = std::fabs(linearLimit.limit);
    for (int i = 0; i < 3; ++i) {
        auto& a = axes.axis[i];
        a.motion = MotionOf(linear[i]);
        // The range is filled in whatever the motion is, so switching an axis to Limited at run
        // time needs no other setting.
        a.low = -lin;
        a.high = lin;
        a.bounce = linearLimit.bounciness;
        a.limitSpring = linearLimitSpring.spring;
        a.limitDamper = linearLimitSpring.damper;
    }
    auto& ax = axes.axis[3];
    ax.motion = MotionOf(angularXMotion);
    ax.low = Mathf::Clamp(lowAngularXLimit.limit, -180.0f, 180.0f) * Mathf::Deg2Rad;
    ax.high = Mathf::Clamp(highAngularXLimit.limit, -180.0f, 180.0f) * Mathf::Deg2Rad;
    // Angular X has two independent ends, which may both lie on one side of zero, such as 10..45.
    // Swapping keeps low <= high when they are entered in reverse.
    if (ax.low > ax.high) std::swap(ax.low, ax.high);
    ax.bounce = std::max(lowAngularXLimit.bounciness, highAngularXLimit.bounciness);
    ax.limitSpring = angularXLimitSpring.spring;
    ax.limitDamper = angularXLimitSpring.damper;
    // Y is the middle angular axis, so it stops short of 90 degrees as in CharacterJoint: a limit
    // of 120 is cut to 89, while Z keeps 120.
    const float y = Mathf::Clamp(std::fabs(angularYLimit.limit), 0.0f, 89.0f) * Mathf::Deg2Rad;
    const float z = Mathf::Clamp(std::fabs(angularZLimit.limit), 0.0f, 180.0f) * Mathf::Deg2Rad;
    auto& ay = axes.axis[4];
    ay.motion = MotionOf(angularYMotion);
    ay.low = -y;
    ay.high = y;
    ay.bounce = angularYLimit.bounciness;
    auto& az = axes.axis[5];
    az.motion = MotionOf(angularZMotion);
    az.low = -z;
    az.high = z;
    az.bounce = angularZLimit.bounciness;
    // Y and Z share one limit spring. The list holds pointers so that the writes reach the axes
    // themselves and not copies.
    for (auto* a : {&ay, &az}) {
        a->limitSpring = angularYZLimitSpring.spring;
        a->limitDamper = angularYZLimitSpring.damper;
    }
}

}  // namespace engine
