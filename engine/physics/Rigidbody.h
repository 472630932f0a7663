#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on its object and on
// its children (up to the next Rigidbody below) form its shape; mass, centre of mass and
// inertia come from them unless set. Forces added between two steps accumulate and act in
// the next step. Bad input (non-positive or NaN mass, NaN/inf vectors) is logged and refused,
// leaving the body as it was.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace phys {
struct BodyState;
class PhysicsWorld;
}  // namespace phys

class Rigidbody final : public Component {
    ENGINE_TYPE(Rigidbody, Component)
    Rigidbody();
    ~Rigidbody() override;

    // --- Settings ---
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping: v *= 1 / (1 + drag * dt) each step. >= 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Kinematic bodies are moved by code (MovePosition/MoveRotation or their transform) and
    // push dynamic bodies without being pushed back.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);
    // Angular speed limit in rad/s (7 by default).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float limit);
    // Linear speed below which (together with the angular one) the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    // --- Mass properties ---
    // In the body's local space (relative to its transform, unscaled). Computed from the
    // colliders until set; ResetCenterOfMass goes back to the computed one.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments (kg m^2) and the rotation of their axes relative to the body.
    Vec3 inertiaTensor() const;
    Quat inertiaTensorRotation() const;

    // --- State (world space) ---
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    // rad/s.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // The simulated pose (not the interpolated one the transform may show). Setting it
    // teleports the body; the transform follows after the next step.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    // Kinematic bodies: move there during the next step (touching bodies get pushed).
    // Dynamic bodies: same as a teleport.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    // --- Forces ---
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes away from `position` with a force falling off linearly to zero at `radius`
    // (radius 0: no falloff), applied at the body's closest collider point; the push is aimed
    // from `upwardsModifier` metres below the centre, lifting the body.
    void AddExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Velocity of a world / local point of the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    // --- Sleeping ---
    void Sleep();
    // Also wakes a car asleep on this body's WheelColliders (before their next step).
    void WakeUp();
    bool IsSleeping() const;

    // --- Lifecycle ---
    void OnEnable() override;
    void OnDisable() override;
    // Counts every Rigidbody made, destroyed, enabled or disabled, so code that caches which
    // body an object belongs to can tell when to look again.
    static uint64_t LifeSerial() { return lifeSerial_; }

private:
    friend struct phys::BodyState;
    friend class phys::PhysicsWorld;
    bool CheckVector(const Vec3& v, const char* what) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.1f;
    bool customCenterOfMass_ = false;
    Vec3 centerOfMass_;
    // Kept while the body is not simulated (disabled, or before its first step).
    Vec3 velocity_;
    Vec3 angularVelocity_;
    std::unique_ptr<phys::BodyState> state_;
    static inline uint64_t lifeSerial_ = 1;
};

}  // namespace engine
