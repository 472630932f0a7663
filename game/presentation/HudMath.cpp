/*
 * Turns raw driving values into the text, bands, tints and positions of the panel, with guards for
 * input that has no sensible figure.
 */
#include "game/presentation/HudMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Vexa::HudMath {

std::string SpeedText(float speedKmh) {
    // lrint has no defined result for infinity or NaN, so these print as 0.
    if (!std::isfinite(speedKmh)) return "0";
    const long v = std::lrint(speedKmh);  // the default rounding mode: half to even
    return std::to_string(v);
}

std::string GearText(int gear) {
    if (gear < 0) return RearGear;
    if (gear == 0) return NeutralGear;
    return std::to_string(gear);
}

RpmState RevBand(float rpm, float cutOffRpm) {
    // With a cut-off of 7000, High starts above 6700 and Medium above 5500; exactly 6700 is still
    // Medium.
    if (rpm > cutOffRpm - 300.0f) return RpmState::High;
    if (rpm > cutOffRpm - 1500.0f) return RpmState::Medium;
    return RpmState::Low;
}

float RpmFraction(float rpm, float maxRpm) {
    return maxRpm > 0.0f ? rpm / maxRpm : 0.0f;
}

engine::Color PartTint(float h, engine::Color full, engine::Color high, engine::Color low,
                       engine::Color dead) {
    if (h >= 1.0f) return full;
    // A damaged part blends from low near 0 to high near 1; full is kept for undamaged parts and
    // dead for zero or below.
    if (h > 0.0f) return engine::Color::Lerp(low, high, h);
    return dead;
}

std::vector<engine::Vec2> DiagramLayout(std::span<const engine::Vec3> localPositions,
                                        float radius) {
    float farthest = 0.0f;
    for (const engine::Vec3& p : localPositions) farthest = std::max(farthest, p.Magnitude());
    std::vector<engine::Vec2> out;
    out.reserve(localPositions.size());
    // One factor for both axes keeps the proportions: with the farthest wheel at 2 and radius 50,
    // k is 25. Zero avoids dividing by nothing when the list is empty or all wheels are at the
    // centre.
    const float k = farthest > 1e-6f ? radius / farthest : 0.0f;
    for (const engine::Vec3& p : localPositions) out.push_back({p.x * k, p.z * k});
    return out;
}

}  // namespace Vexa::HudMath
