#pragma once
// The tyre's grip against slip: a two-piece curve through (0, 0), the extremum and the
// asymptote, flat beyond the asymptote. Values are relative to the wheel's load, so an
// extremumValue of 1 with stiffness 1 means a friction coefficient of 1.
namespace engine {

template <class S>
class RecordBuilder;

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    // Multiplies every value of the curve (surface grip, handbrake, drift tuning).
    float stiffness = 1.0f;

    // Value (times stiffness) at |slip|. Expects a sanitised curve (see wheel::Sanitize).
    float Evaluate(float slip) const;
    // d Evaluate / d |slip| at |slip|.
    float Slope(float slip) const;
    // The largest value the curve reaches (times stiffness).
    float Peak() const;

    static void Reflect(RecordBuilder<WheelFrictionCurve>& r);

    // Typical road tyre, forward and sideways.
    static constexpr WheelFrictionCurve DefaultForward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static constexpr WheelFrictionCurve DefaultSideways() {
        return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    }
};

}  // namespace engine
