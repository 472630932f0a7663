#include "engine/physics/wheel/WheelFrictionCurve.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace engine {

// First piece: the parabola v = ye * (2t - t^2), t = slip / extremumSlip. It is the cubic
// Hermite segment with a start slope of 2 * ye / xe and zero slope at the extremum, and it
// never overshoots the extremum. Second piece: a cubic ease from the extremum to the
// asymptote with zero slope at both ends.
float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (s < extremumSlip) {
        const float t = s / extremumSlip;
        return extremumValue * t * (2.0f - t) * stiffness;
    }
    const float span = asymptoteSlip - extremumSlip;
    if (span <= 0.0f || s >= asymptoteSlip) return asymptoteValue * stiffness;
    const float u = (s - extremumSlip) / span;
    const float ease = u * u * (3.0f - 2.0f * u);
    return (extremumValue + (asymptoteValue - extremumValue) * ease) * stiffness;
}

float WheelFrictionCurve::Slope(float slip) const {
    const float s = std::fabs(slip);
    if (s < extremumSlip) {
        const float t = s / extremumSlip;
        return 2.0f * extremumValue * (1.0f - t) / extremumSlip * stiffness;
    }
    const float span = asymptoteSlip - extremumSlip;
    if (s >= asymptoteSlip || span <= 0.0f) return 0.0f;
    const float u = (s - extremumSlip) / span;
    return (asymptoteValue - extremumValue) * 6.0f * u * (1.0f - u) / span * stiffness;
}

float WheelFrictionCurve::Peak() const {
    const float a = extremumValue > asymptoteValue ? extremumValue : asymptoteValue;
    return (a > 0.0f ? a : 0.0f) * stiffness;
}

void WheelFrictionCurve::Reflect(RecordBuilder<WheelFrictionCurve>& r) {
    r.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
}

}  // namespace engine
