#include "engine/core/detail/curve_Segment.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr double kThird = 1.0 / 3.0;

bool WeightsOut(WeightedMode m) {
    return m == WeightedMode::Out || m == WeightedMode::Both;
}
bool WeightsIn(WeightedMode m) {
    return m == WeightedMode::In || m == WeightedMode::Both;
}

double ClampWeight(float w) {
    if (!(w >= 0.0f)) return 0.0;  // also catches NaN
    return std::min(static_cast<double>(w), 1.0);
}

// One-dimensional cubic Bezier with end points 0 and 1 and inner control points c1, c2.
double Bezier01(double c1, double c2, double u) {
    const double v = 1.0 - u;
    return 3.0 * v * v * u * c1 + 3.0 * v * u * u * c2 + u * u * u;
}

double Bezier01Slope(double c1, double c2, double u) {
    const double v = 1.0 - u;
    return 3.0 * (v * v * c1 + 2.0 * v * u * (c2 - c1) + u * u * (1.0 - c2));
}

// Finds u with Bezier01(c1, c2, u) == s. With c1, c2 in [0, 1] the curve is non-decreasing,
// so a bracket always holds the answer: Newton steps while they stay inside it, bisection
// when they would leave it or the slope vanishes (handles with weight 1 meet flat there).
double SolveBezierParameter(double c1, double c2, double s) {
    double lo = 0.0;
    double hi = 1.0;
    double u = s;
    for (int i = 0; i < 64; ++i) {
        const double f = Bezier01(c1, c2, u) - s;
        if (std::abs(f) < 1e-12) break;
        if (f < 0.0) {
            lo = u;
        } else {
            hi = u;
        }
        const double d = Bezier01Slope(c1, c2, u);
        double next = d > 0.0 ? u - f / d : lo - 1.0;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (next == u) break;
        u = next;
    }
    return u;
}

}  // namespace

float EvaluateCurveSegment(const Keyframe& a, const Keyframe& b, float time) {
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const double dt = static_cast<double>(b.time) - a.time;
    const double s = std::clamp((time - static_cast<double>(a.time)) / dt, 0.0, 1.0);
    const double v0 = a.value;
    const double v1 = b.value;
    const double m0 = a.outTangent * dt;
    const double m1 = b.inTangent * dt;

    if (!WeightsOut(a.weightedMode) && !WeightsIn(b.weightedMode)) {
        // Cubic Hermite on the normalised segment.
        const double s2 = s * s;
        const double s3 = s2 * s;
        const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
        const double h10 = s3 - 2.0 * s2 + s;
        const double h01 = -2.0 * s3 + 3.0 * s2;
        const double h11 = s3 - s2;
        return static_cast<float>(h00 * v0 + h10 * m0 + h01 * v1 + h11 * m1);
    }

    // Bezier handles reach w0 and w1 of the segment along time; a side that does not weight
    // uses 1/3, which is where the Hermite form puts it.
    const double w0 = WeightsOut(a.weightedMode) ? ClampWeight(a.outWeight) : kThird;
    const double w1 = WeightsIn(b.weightedMode) ? ClampWeight(b.inWeight) : kThird;
    const double u = SolveBezierParameter(w0, 1.0 - w1, s);
    const double p1 = v0 + w0 * m0;
    const double p2 = v1 - w1 * m1;
    const double v = 1.0 - u;
    return static_cast<float>(v * v * v * v0 + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 +
                              u * u * u * v1);
}

}  // namespace engine::detail
