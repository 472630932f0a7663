#pragma once
// Tyre forces and wheel spin for one vehicle over one physics step. The step is cut into
// sub-steps; in each, the solver advances its own copy of the body's motion (gravity,
// suspension and the tyre forces so far) so the stiff tyre response stays stable without
// asking the physics world for more steps. What it returns is the average force per wheel
// over the step, which the caller hands to the world.
//
// Per wheel and sub-step:
//  - slip model: forward slip = (v_forward - omega r) / max(|v_forward|, |omega r|, min speed)
//    (negative while driving, positive while braking), sideways slip = v_side / max(|v_forward|,
//    min speed); forces from the friction curves times the load; the wheel's spin is
//    integrated implicitly against the slope of the forward curve so it cannot ring.
//  - grip model below `stickSpeed`: the impulse that stops the contact patch sliding within
//    the sub-step (with the wheel held by its brake as far as the brake torque allows, or
//    rolling with it), bounded by the peak friction. The wheels take turns over a few passes,
//    each seeing the body as the others left it, so together they hold the body still however
//    the wheels sit around the centre of mass. The two models blend smoothly with the patch's
//    speed, so a car at rest neither creeps nor jitters and a braked car holds on a slope.
//  - the sum stays inside the friction ellipse; brakes only slow the wheel towards zero spin.
#include <span>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/wheel/WheelFrictionCurve.h"

namespace engine::wheel {

// The solver's copy of the car body's motion.
struct BodyMotion {
    Vec3 centerOfMass;
    Vec3 velocity;
    Vec3 angularVelocity;  // rad/s
    float inverseMass = 0.0f;
    // Inverse inertia in world space, row by row (see SetInertia).
    Vec3 inverseInertiaRows[3];

    // From the principal moments' inverses and the world rotation of their axes.
    void SetInertia(const Vec3& inversePrincipal, const Quat& axes);
    Vec3 PointVelocity(const Vec3& p) const {
        return velocity + Vec3::Cross(angularVelocity, p - centerOfMass);
    }
    Vec3 ApplyInverseInertia(const Vec3& v) const {
        return {Vec3::Dot(inverseInertiaRows[0], v), Vec3::Dot(inverseInertiaRows[1], v),
                Vec3::Dot(inverseInertiaRows[2], v)};
    }
    void ApplyImpulse(const Vec3& impulse, const Vec3& point) {
        velocity += impulse * inverseMass;
        angularVelocity += ApplyInverseInertia(Vec3::Cross(point - centerOfMass, impulse));
    }
};

// One wheel for one step (contact found by the caller's cast).
struct TyreInput {
    bool grounded = false;
    Vec3 patchPoint;  // where the tyre touches (velocities are measured here)
    Vec3 forcePoint;  // where the tyre force acts on the body
    Vec3 forward;     // unit, along the ground in the rolling direction
    Vec3 sideways;    // unit, along the ground to the wheel's right
    Vec3 groundVelocity;
    float load = 0.0f;  // N, pressing the tyre into the ground
    float radius = 0.5f;
    float inertia = 1.0f;  // kg m^2 about the axle
    float dampingRate = 0.0f;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;  // >= 0
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
};

// In: angularVelocity (the wheel's spin from the last step). Out: the rest.
struct TyreOutput {
    float angularVelocity = 0.0f;  // rad/s, positive rolling forward
    Vec3 force;                    // average over the step, at forcePoint
    float forwardForce = 0.0f;     // average, along forward
    float sidewaysForce = 0.0f;
    float forwardSlip = 0.0f;  // of the last sub-step
    float sidewaysSlip = 0.0f;
};

struct SolverTuning {
    float minSlipSpeed = 0.1f;  // m/s, floor of the slip denominators
    float stickSpeed = 1.0f;    // m/s, below this the grip model takes over
    int gripPasses = 4;         // turns the wheels take per sub-step in the grip model
};

// `externalForce` / `externalTorque` (about the centre of mass) act on the body during the
// whole step besides the tyres: gravity times mass plus the suspension forces. The body copy
// ends the step where the tyres left it.
void SolveTyres(BodyMotion& body, const Vec3& externalForce, const Vec3& externalTorque,
                std::span<const TyreInput> wheels, std::span<TyreOutput> out, float dt,
                int substeps, const SolverTuning& tuning = {});

// Spin of a wheel in the air (or disabled body) over dt: motor, brake and damping only.
float FreeSpin(float angularVelocity, float motorTorque, float brakeTorque, float dampingRate,
               float inertia, float dt);

}  // namespace engine::wheel
