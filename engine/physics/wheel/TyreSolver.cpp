#include "engine/physics/wheel/TyreSolver.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::wheel {

namespace {

float SignOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// Brakes are friction: they slow the wheel towards zero and never spin it the other way.
float ApplyBrake(float omega, float brakeTorque, float inertia, float h) {
    const float drop = h * brakeTorque / inertia;
    if (std::fabs(omega) <= drop) return 0.0f;
    return omega - SignOf(omega) * drop;
}

// Mass that one unit of velocity change at `patch` along `dir` costs when pushing at `force`
// (1 / the patch's response to a unit impulse).
float ResponseMass(const BodyMotion& body, const Vec3& patch, const Vec3& force, const Vec3& dir) {
    const Vec3 rp = patch - body.centerOfMass;
    const Vec3 ra = force - body.centerOfMass;
    const Vec3 turn = body.ApplyInverseInertia(Vec3::Cross(ra, dir));
    float k = body.inverseMass + Vec3::Dot(Vec3::Cross(turn, rp), dir);
    // An application point far from the patch can make the response tiny or even negative;
    // never count on more than the body's mass.
    if (!(k > body.inverseMass)) k = body.inverseMass;
    return 1.0f / k;
}

// Keeps a force pair inside the friction ellipse with half-axes px, py.
void ClampToEllipse(float& x, float& y, float px, float py) {
    if (!(px > 0.0f)) x = 0.0f;
    if (!(py > 0.0f)) y = 0.0f;
    if (!(px > 0.0f) || !(py > 0.0f)) {
        if (px > 0.0f) x = Mathf::Clamp(x, -px, px);
        if (py > 0.0f) y = Mathf::Clamp(y, -py, py);
        return;
    }
    const float ax = x / px, ay = y / py;
    const float e = ax * ax + ay * ay;
    if (e > 1.0f) {
        const float s = 1.0f / std::sqrt(e);
        x *= s;
        y *= s;
    }
}

struct TyreForces {
    float forward = 0.0f;
    float sideways = 0.0f;
    float forwardPerSpin = 0.0f;  // d forward / d omega, >= 0
};

// Combined slip. Up to about the curves' extremum a tyre grips forwards and sideways nearly
// independently: each curve is read at its own slip and the pair is kept inside the friction
// ellipse (below). Well past it the tyre slides, and the force lines up with the sliding: each
// slip is measured against its curve's extremum, both curves are read at the length of that
// normalised slip vector, and each axis takes its share of the vector, so a locked wheel sliding
// forwards has little sideways grip left. Between the two (a normalised slip of 1.5 to 3) the
// readings blend. A driven wheel that traction control holds near its extremum keeps its side
// grip (the game's wheels take some away on their own as the wheel spins up); reading the
// curves at the combined slip there left a driven rear almost no side grip under plain throttle.
TyreForces CombinedForces(const TyreInput& w, float sx, float sy, float load, float radius,
                          float slipSpeed) {
    TyreForces f;
    const WheelFrictionCurve& cx = w.forwardFriction;
    const WheelFrictionCurve& cy = w.sidewaysFriction;
    const float nx = sx / cx.extremumSlip;
    const float ny = sy / cy.extremumSlip;
    const float n = std::sqrt(nx * nx + ny * ny);
    const float spinToSlip = radius / slipSpeed;  // |d sx / d omega|
    if (n < 1e-6f) {
        f.forwardPerSpin = cx.Slope(0.0f) * load * spinToSlip;
        return f;
    }
    // Each curve at its own slip.
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const float ownX = -(sx > 0.0f ? 1.0f : sx < 0.0f ? -1.0f : 0.0f) * cx.Evaluate(ax);
    const float ownY = -(sy > 0.0f ? 1.0f : sy < 0.0f ? -1.0f : 0.0f) * cy.Evaluate(ay);
    const float ownSlope = Mathf::Max(cx.Slope(ax), 0.0f);
    // Both curves at the combined slip, each axis its share.
    const float gx = cx.Evaluate(n * cx.extremumSlip);
    const float gy = cy.Evaluate(n * cy.extremumSlip);
    const float sharedX = -(nx / n) * gx, sharedY = -(ny / n) * gy;
    // d/d nx of (nx / n) * gx(n), then through nx = sx / extremumSlip.
    const float shareSlope = (ny * ny) / (n * n * n) * gx;
    const float curveSlope = (nx * nx) / (n * n) * cx.Slope(n * cx.extremumSlip) * cx.extremumSlip;
    const float sharedSlope = Mathf::Max(shareSlope + curveSlope, 0.0f) / cx.extremumSlip;

    const float t = Mathf::SmoothStep(0.0f, 1.0f, (n - 1.5f) / 1.5f);
    f.forward = (ownX + (sharedX - ownX) * t) * load;
    f.sideways = (ownY + (sharedY - ownY) * t) * load;
    f.forwardPerSpin = (ownSlope + (sharedSlope - ownSlope) * t) * load * spinToSlip;
    return f;
}

struct Work {
    float massForward = 0.0f;  // response masses at the patch
    float massSideways = 0.0f;
    float peakForward = 0.0f;  // N
    float peakSideways = 0.0f;
    float impulseForward = 0.0f;  // summed over the step
    float impulseSideways = 0.0f;
    // Per sub-step.
    float grip = 0.0f;  // weight of the grip model, 0..1
    float stepForward = 0.0f;
    float stepSideways = 0.0f;
    float brakeImpulse = 0.0f;
};

}  // namespace

void BodyMotion::SetInertia(const Vec3& inversePrincipal, const Quat& axes) {
    // R * diag * R^T, one row at a time: row i is R * (diag * (R^T e_i)).
    const Quat back = Quat::Inverse(axes);
    const Vec3 unit[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int i = 0; i < 3; ++i)
        inverseInertiaRows[i] = axes * Vec3::Scale(back * unit[i], inversePrincipal);
}

float FreeSpin(float angularVelocity, float motorTorque, float brakeTorque, float dampingRate,
               float inertia, float dt) {
    float omega = angularVelocity / (1.0f + dt * dampingRate / inertia);
    omega += dt * motorTorque / inertia;
    return ApplyBrake(omega, brakeTorque, inertia, dt);
}

void SolveTyres(BodyMotion& body, const Vec3& externalForce, const Vec3& externalTorque,
                std::span<const TyreInput> wheels, std::span<TyreOutput> out, float dt,
                int substeps, const SolverTuning& tuning) {
    if (!(dt > 0.0f)) return;
    constexpr size_t kMaxWheels = 32;
    size_t count = wheels.size() < out.size() ? wheels.size() : out.size();
    if (count > kMaxWheels) count = kMaxWheels;
    if (substeps < 1) substeps = 1;
    const float h = dt / static_cast<float>(substeps);
    const float minSpeed = tuning.minSlipSpeed > 1e-3f ? tuning.minSlipSpeed : 1e-3f;
    const float stickSpeed = tuning.stickSpeed > 0.0f ? tuning.stickSpeed : 0.0f;
    const int passes = tuning.gripPasses > 0 ? tuning.gripPasses : 0;

    std::array<Work, kMaxWheels> work{};
    for (size_t i = 0; i < count; ++i) {
        const TyreInput& w = wheels[i];
        Work& k = work[i];
        if (!w.grounded || !(w.load > 0.0f)) continue;
        k.massForward = ResponseMass(body, w.patchPoint, w.forcePoint, w.forward);
        k.massSideways = ResponseMass(body, w.patchPoint, w.forcePoint, w.sideways);
        k.peakForward = w.forwardFriction.Peak() * w.load;
        k.peakSideways = w.sidewaysFriction.Peak() * w.load;
    }
    auto touching = [&](size_t i) { return work[i].peakForward + work[i].peakSideways > 0.0f; };

    const Vec3 externalDv = externalForce * (body.inverseMass * h);
    const Vec3 externalDw = body.ApplyInverseInertia(externalTorque) * h;
    std::array<Vec3, kMaxWheels> impulses{};

    for (int step = 0; step < substeps; ++step) {
        body.velocity += externalDv;
        body.angularVelocity += externalDw;

        // Slip model, every wheel from the same body state.
        bool anyGrip = false;
        for (size_t i = 0; i < count; ++i) {
            const TyreInput& w = wheels[i];
            TyreOutput& o = out[i];
            Work& k = work[i];
            const float I = w.inertia;
            const float r = w.radius;
            float omega =
                o.angularVelocity / (1.0f + h * w.dampingRate / I) + h * w.motorTorque / I;
            impulses[i] = Vec3();
            k.stepForward = k.stepSideways = k.brakeImpulse = 0.0f;
            k.grip = 0.0f;
            if (!touching(i)) {
                o.angularVelocity = ApplyBrake(omega, w.brakeTorque, I, h);
                o.forwardSlip = o.sidewaysSlip = 0.0f;
                continue;
            }
            const Vec3 v = body.PointVelocity(w.patchPoint) - w.groundVelocity;
            const float vx = Vec3::Dot(v, w.forward);
            const float vy = Vec3::Dot(v, w.sideways);
            const float N = w.load;
            const float rolling = omega * r;
            const float dx = Mathf::Max(Mathf::Max(std::fabs(vx), std::fabs(rolling)), minSpeed);
            const float sx = (vx - rolling) / dx;
            const float sy = vy / Mathf::Max(std::fabs(vx), minSpeed);
            o.forwardSlip = sx;
            o.sidewaysSlip = sy;

            const TyreForces tf = CombinedForces(w, sx, sy, N, r, dx);
            // Forward force linearised in the new spin so the wheel cannot ring.
            const float omegaNew = omega - h * tf.forward * r / (I + h * r * tf.forwardPerSpin);
            float forceX = tf.forward + tf.forwardPerSpin * (omegaNew - omega);
            float forceY = tf.sideways;
            ClampToEllipse(forceX, forceY, k.peakForward, k.peakSideways);

            const float speed = std::sqrt(vx * vx + vy * vy);
            k.grip =
                stickSpeed > 0.0f ? 1.0f - Mathf::SmoothStep(0.0f, 1.0f, speed / stickSpeed) : 0.0f;
            const float slipShare = 1.0f - k.grip;
            k.stepForward = forceX * slipShare * h;
            k.stepSideways = forceY * slipShare * h;
            omega -= k.stepForward * r / I;
            if (k.grip > 0.0f) {
                anyGrip = true;
                o.angularVelocity = omega;  // the brake joins in the grip passes
            } else {
                o.angularVelocity = ApplyBrake(omega, w.brakeTorque, I, h);
            }
            impulses[i] = w.forward * k.stepForward + w.sideways * k.stepSideways;
        }
        for (size_t i = 0; i < count; ++i)
            if (touching(i)) body.ApplyImpulse(impulses[i], wheels[i].forcePoint);

        // Grip model: the wheels take turns, each stopping its patch (weighted by its grip)
        // against the body as the others left it. Forward, the tyre and the brake are solved
        // together: the brake holds the wheel still up to its torque, the tyre makes the patch
        // roll with the wheel.
        // Passes stop early once they no longer change anything that matters (a car at rest
        // settles in its first pass).
        constexpr float kSettled = 1e-4f;  // N s
        for (int pass = 0; anyGrip && pass < passes; ++pass) {
            float largest = 0.0f;
            for (size_t i = 0; i < count; ++i) {
                Work& k = work[i];
                if (!(k.grip > 0.0f)) continue;
                const TyreInput& w = wheels[i];
                TyreOutput& o = out[i];
                const float I = w.inertia;
                const float r = w.radius;
                const float brakeLimit = w.brakeTorque * h;
                const Vec3 v = body.PointVelocity(w.patchPoint) - w.groundVelocity;
                const float vx = Vec3::Dot(v, w.forward);
                const float vy = Vec3::Dot(v, w.sideways);
                const float omega = o.angularVelocity;

                // Try the wheel held still by the brake.
                float dForward = -k.massForward * vx;
                float brakeNew = k.brakeImpulse + dForward * r - I * omega;
                if (std::fabs(brakeNew) > brakeLimit) {
                    brakeNew = Mathf::Clamp(brakeNew, -brakeLimit, brakeLimit);
                    const float dBrake = brakeNew - k.brakeImpulse;
                    dForward =
                        (r * omega + r * dBrake / I - vx) / (1.0f / k.massForward + r * r / I);
                }
                dForward *= k.grip;
                float dSideways = -k.massSideways * vy * k.grip;

                float totalX = k.stepForward + dForward;
                float totalY = k.stepSideways + dSideways;
                ClampToEllipse(totalX, totalY, k.peakForward * h, k.peakSideways * h);
                dForward = totalX - k.stepForward;
                dSideways = totalY - k.stepSideways;
                k.stepForward = totalX;
                k.stepSideways = totalY;

                // The wheel takes the tyre's reaction, then the brake stops it as far as it can.
                const float spun = omega - dForward * r / I;
                brakeNew = Mathf::Clamp(k.brakeImpulse - I * spun, -brakeLimit, brakeLimit);
                // A brake with torque to spare holds the wheel exactly still.
                o.angularVelocity = std::fabs(brakeNew) < brakeLimit
                                        ? 0.0f
                                        : spun + (brakeNew - k.brakeImpulse) / I;
                k.brakeImpulse = brakeNew;
                body.ApplyImpulse(w.forward * dForward + w.sideways * dSideways, w.forcePoint);
                largest =
                    Mathf::Max(largest, Mathf::Max(std::fabs(dForward), std::fabs(dSideways)));
            }
            if (largest < kSettled) break;
        }
        for (size_t i = 0; i < count; ++i) {
            work[i].impulseForward += work[i].stepForward;
            work[i].impulseSideways += work[i].stepSideways;
        }
    }

    for (size_t i = 0; i < count; ++i) {
        TyreOutput& o = out[i];
        o.forwardForce = work[i].impulseForward / dt;
        o.sidewaysForce = work[i].impulseSideways / dt;
        o.force = wheels[i].forward * o.forwardForce + wheels[i].sideways * o.sidewaysForce;
    }
}

}  // namespace engine::wheel
