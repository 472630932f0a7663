/*
 * Holds a body's settings, checks new values and tells the physics world about changes it has to
 * act on. Numeric setters refuse bad input with a logged error and leave the old value in place.
 * Settings are stored first and the world is notified afterwards, if there is one, so a body can
 * be configured before any world exists. Enabling adds the body to the world and disabling removes
 * it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

// Property entries name the setters, with their checks and notifications. The three Field entries
// name the members directly, so a value written that way passes no finite check and sends no
// notice to the world.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("interpolation", &Rigidbody::interpolation, &Rigidbody::SetInterpolation)
        .Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
                  &Rigidbody::SetCollisionDetectionMode)
        .Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity,
                  &Rigidbody::SetMaxAngularVelocity)
        .Property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::SetSleepThreshold)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("customCenterOfMass", &Rigidbody::customCenterOfMass_)
        .Field("centerOfMass", &Rigidbody::centerOfMass_)
        .ExecutionOrder(order::kRigidbody);
}
ENGINE_REGISTER(Rigidbody)

namespace {
// Falls back to the component's own name when it has no object. The result refers to a string
// owned by one of them, so it must not outlive them.
const std::string& NameOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->name : c.name;
}
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Returns false after logging, and callers must then stop. One NaN passed on would spread through
// every sum it enters.
bool Rigidbody::CheckVector(const Vec3& v, const char* what) const {
    if (Finite(v)) return true;
    Log::Error("Rigidbody '{}': refused a non-finite {} ({}, {}, {})", NameOf(*this), what, v.x,
               v.y, v.z);
    return false;
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, for which mass > 0 is false, is refused along
    // with zero and negatives. Infinity passes that test and needs isfinite.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody '{}': mass must be a positive number (got {}); kept {}",
                   NameOf(*this), mass, mass_);
        return;
    }
    mass_ = mass;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodyMassChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Zero is allowed here, unlike for mass, and means no drag.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody '{}': drag must be >= 0 (got {})", NameOf(*this), drag);
        return;
    }
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody '{}': angular drag must be >= 0 (got {})", NameOf(*this), drag);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool use) {
    // Setting the same value again returns early, so repeated calls do not disturb the world.
    if (use == useGravity_) return;
    useGravity_ = use;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodySettingsChanged(*this);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodyMassChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const int rot = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int k = static_cast<int>(constraints_);
    // Works on the three rotation bits together and leaves position bits alone. With
    // FreezePositionX (2) set, freezing gives 2 | 112 = 114 and unfreezing returns to 2.
    // Unfreezing also clears a rotation axis that was frozen singly through SetConstraints.
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? (k | rot) : (k & ~rot)));
}

void Rigidbody::SetMaxAngularVelocity(float limit) {
    // Infinity is accepted, unlike in the other numeric setters, and stands for no limit.
    if (!(limit >= 0.0f) || std::isnan(limit)) {
        Log::Error("Rigidbody '{}': max angular velocity must be >= 0 (got {})", NameOf(*this),
                   limit);
        return;
    }
    maxAngularVelocity_ = limit;
}

void Rigidbody::SetSleepThreshold(float threshold) {
    if (!(threshold >= 0.0f) || !std::isfinite(threshold)) {
        Log::Error("Rigidbody '{}': sleep threshold must be >= 0 (got {})", NameOf(*this),
                   threshold);
        return;
    }
    sleepThreshold_ = threshold;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodySettingsChanged(*this);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    if (!CheckVector(local, "centre of mass")) return;
    // The flag marks the centre as chosen by the caller; it goes on even if the vector equals the
    // current centre, and stays until ResetCenterOfMass.
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodyMassChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag is cleared; centerOfMass_ is not touched here.
    customCenterOfMass_ = false;
    if (auto* w = phys::PhysicsWorld::Find()) w->BodyMassChanged(*this);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    // Checked before rotating, so that the log shows the local values the caller passed and not a
    // rotated mix.
    if (!CheckVector(force, "force")) return;
    // The rotation turns the vector from body axes to world axes without changing its length, and
    // the mode is passed on as it is.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    if (!CheckVector(torque, "torque")) return;
    AddTorque(rotation() * torque, mode);
}

Vec3 Rigidbody::GetRelativePointVelocity(const Vec3& localPoint) const {
    // The local point becomes a world point through the transform, so the answer depends on the
    // transform's pose at the time of the call.
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::OnEnable() {
    // Counts up on both enable and disable, so a saved copy that still matches shows the body has
    // not been switched off or on since. It changes before the world call, so code run from there
    // already sees the new number.
    ++lifeSerial_;
    if (auto* w = phys::PhysicsWorld::Get()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    ++lifeSerial_;
    if (auto* w = phys::PhysicsWorld::Find()) w->RemoveBody(*this);
}

}  // namespace engine
