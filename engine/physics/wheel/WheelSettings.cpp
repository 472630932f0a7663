/*
 * Repairs one wheel's settings in place and tells the caller which fields needed it. Sanitize
 * takes most fallbacks from a default WheelSettings and passes the fields one after another to a
 * local Checker. Each check claims the next bit number, so a field is known by its place in the
 * call sequence, and that sequence has to be the same on each call for `reported` to match. A bad
 * value is corrected whether or not it is logged; the incoming mask only decides about the
 * message.
 */
#include "engine/physics/wheel/WheelSettings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::wheel {

namespace {

class Checker {
public:
    Checker(uint64_t reported, const std::string& owner) : reported_(reported), owner_(owner) {}

    // Non-finite -> fallback; below min -> min; above max -> max.
    void Range(float& v, const char* field, float fallback, float min, float max) {
        // Taken before the early return, so a valid field also uses up its bit and the fields
        // after it keep theirs.
        const int bit = next_++;
        const float fixed = Mathf::Usable(v, fallback, min, max);
        // NaN compares unequal to everything, so a NaN field gets past this test and is repaired.
        if (fixed == v) return;
        Report(bit, field, v, fixed);
        v = fixed;
    }
    void Finite(Vec3& v, const char* field) {
        const int bit = next_++;
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return;
        const uint64_t mask = uint64_t{1} << bit;
        if (!(reported_ & mask)) {
            Log::Error("WheelCollider '{}': {} ({}, {}, {}) is not a number, using 0", owner_,
                       field, v.x, v.y, v.z);
        }
        found_ |= mask;
        v = Vec3();
    }
    // Uses five bits. extremumSlip must be repaired first because it is the lower bound for
    // asymptoteSlip: on the forward curve, an extremumSlip of 1.2 with a NaN asymptoteSlip ends
    // with both at 1.2, not at the default 0.8.
    void Curve(WheelFrictionCurve& c, const char* which, const WheelFrictionCurve& fallback) {
        prefix_ = which;
        Range(c.extremumSlip, "extremumSlip", fallback.extremumSlip, kMinSlip, Mathf::Infinity);
        Range(c.extremumValue, "extremumValue", fallback.extremumValue, 0.0f, Mathf::Infinity);
        Range(c.asymptoteSlip, "asymptoteSlip", fallback.asymptoteSlip, c.extremumSlip,
              Mathf::Infinity);
        Range(c.asymptoteValue, "asymptoteValue", fallback.asymptoteValue, 0.0f, Mathf::Infinity);
        Range(c.stiffness, "stiffness", fallback.stiffness, 0.0f, Mathf::Infinity);
        prefix_ = nullptr;
        // The asymptote fallback may sit below an extremum the designer raised.
        if (c.asymptoteSlip < c.extremumSlip) c.asymptoteSlip = c.extremumSlip;
    }
    uint64_t found() const { return found_; }

private:
    void Report(int bit, const char* field, float was, float now) {
        const uint64_t mask = uint64_t{1} << bit;
        if (!(reported_ & mask)) {
            Log::Error("WheelCollider '{}': {}{}{} = {} cannot be simulated, using {}", owner_,
                       prefix_ ? prefix_ : "", prefix_ ? "." : "", field, was, now);
        }
        found_ |= mask;
    }
    uint64_t reported_;
    uint64_t found_ = 0;
    // A reference, so the string must outlive the checker.
    const std::string& owner_;
    const char* prefix_ = nullptr;  // record the field belongs to, for messages
    int next_ = 0;
};

}  // namespace

uint64_t Sanitize(WheelSettings& s, uint64_t reported, const std::string& owner) {
    const WheelSettings d;
    Checker c(reported, owner);
    const float inf = Mathf::Infinity;
    c.Range(s.radius, "radius", d.radius, kMinRadius, inf);
    c.Range(s.mass, "mass", d.mass, kMinMass, inf);
    c.Range(s.dampingRate, "wheelDampingRate", d.dampingRate, 0.0f, inf);
    c.Range(s.suspensionDistance, "suspensionDistance", d.suspensionDistance, kMinTravel, inf);
    // Either sign is accepted here; infinite bounds leave only the test for finite values.
    c.Range(s.forceAppPointDistance, "forceAppPointDistance", 0.0f, -inf, inf);
    c.Finite(s.center, "center");
    c.Range(s.spring.spring, "suspensionSpring.spring", d.spring.spring, 0.0f, inf);
    c.Range(s.spring.damper, "suspensionSpring.damper", d.spring.damper, 0.0f, inf);
    c.Range(s.spring.targetPosition, "suspensionSpring.targetPosition", d.spring.targetPosition,
            0.0f, 1.0f);
    c.Curve(s.forwardFriction, "forwardFriction", d.forwardFriction);
    c.Curve(s.sidewaysFriction, "sidewaysFriction", d.sidewaysFriction);
    c.Range(s.motorTorque, "motorTorque", 0.0f, -inf, inf);
    c.Range(s.brakeTorque, "brakeTorque", 0.0f, 0.0f, inf);
    c.Range(s.steerAngle, "steerAngle", 0.0f, -inf, inf);
    return c.found();
}

}  // namespace engine::wheel
