#pragma once
// WheelCollider: one wheel of a vehicle body, with its suspension and tyre. It is a collider
// of the body it belongs to (the nearest Rigidbody up its parents) without a shape of its
// own: every physics step it casts from the top of its travel down its object's -Y axis,
// pushes the body with spring and damper where it touches, and turns its spin and the slip
// of its contact patch into tyre forces through the two friction curves.
//
// Axes are the wheel object's: +Y up along the suspension, +Z forward, +X the axle (right).
// steerAngle turns about +Y; positive steers right. Forward slip is negative while the wheel
// drives the car and positive while it brakes; sideways slip is the patch's sideways speed
// over its rolling speed, positive when it slides to the right.
//
// Designer data that cannot be simulated (zero radius or mass, zero-width friction curves,
// negative travel, NaN) is logged once per field and clamped.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/wheel/WheelFrictionCurve.h"
#include "engine/physics/wheel/WheelState.h"

namespace engine {

namespace wheel {
class Vehicle;
class WheelSystem;
}  // namespace wheel

// What the wheel touched in the last physics step.
struct WheelHit {
    Vec3 point;          // contact point
    Vec3 normal;         // ground normal there
    Vec3 forwardDir;     // rolling direction along the ground (steer included)
    Vec3 sidewaysDir;    // to the wheel's right along the ground
    float force = 0.0f;  // suspension force, N
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
    ENGINE_TYPE(WheelCollider, Collider)
    WheelCollider();
    ~WheelCollider() override;

    // --- Designer fields (center is the Collider's: the top of the travel, local) ---
    float radius = 0.5f;
    float mass = 20.0f;               // kg; inertia about the axle is 0.5 * mass * radius^2
    float wheelDampingRate = 0.25f;   // N m per rad/s slowing the spin
    float suspensionDistance = 0.3f;  // travel, m
    // Height above the base of the resting wheel where suspension and tyre forces act.
    float forceAppPointDistance = 0.0f;
    // spring: N/m; damper: N per m/s; targetPosition: rest point along the travel, 0 fully
    // extended .. 1 fully compressed, reached under the wheel's sprung mass.
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::DefaultForward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::DefaultSideways();
    float motorTorque = 0.0f;  // N m, positive drives forward
    float brakeTorque = 0.0f;  // N m, >= 0
    float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive to the right
    // Sweep a sphere of the wheel's radius instead of casting a ray: the wheel climbs kerbs
    // and edges instead of sinking into them, at a higher cost per step.
    bool sphereCast = false;

    // --- Read-outs of the last physics step ---
    float rpm() const;
    bool isGrounded() const { return state_.grounded; }
    // True while the wheel's vehicle sleeps at rest (see wheel/Vehicle.h): the read-outs keep
    // the last awake step's contact.
    bool vehicleAsleep() const;
    // Part of the body's mass this wheel carries at rest.
    float sprungMass() const { return state_.sprungMass; }
    // False (and `hit` untouched) when the wheel touches nothing.
    bool GetGroundHit(WheelHit& hit) const;
    // The simulated wheel: centre where the suspension holds it, turned by steer and spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    // Sub-steps of the wheel and tyre maths per physics step for this wheel's whole vehicle
    // (every wheel on the same body): `stepsBelowThreshold` below `speedThreshold` (m/s),
    // `stepsAboveThreshold` above. Defaults 5 m/s, 5, 1. Counts are kept within
    // 1..kMaxSubsteps: the spin and grip maths are stable without more, and each sub-step
    // costs as much as the first.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                  int stepsAboveThreshold);
    static constexpr int kMaxSubsteps = 20;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void BuildShape(phys::ShapeBuilder&) const override {}

private:
    friend class wheel::Vehicle;
    friend class wheel::WheelSystem;

    wheel::WheelState state_;
    wheel::Vehicle* vehicle_ = nullptr;
};

}  // namespace engine
