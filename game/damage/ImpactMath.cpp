/*
 * Stateless arithmetic for one impact: a strength and a mass factor for scaling, a length clamp,
 * and the displacement of a vertex array.
 */
#include "game/damage/ImpactMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/core/PerlinNoise.h"
#include "engine/math/Mathf.h"

namespace Vexa::impact {

using engine::Vec3;

// Head-on and straight towards the centre gives 1 x (1 + 1) x 0.3 = 0.6; a push directly away from
// the centre gives 0.
float Strength(const Vec3& normal, const Vec3& dir, const Vec3& toCentre) {
    const float facing = engine::Mathf::Clamp01(Vec3::Dot(normal, dir));
    return facing * (Vec3::Dot(dir, toCentre) + 1.0f) * 0.3f;
}

// Against 1000 of own mass, 50 gives sqrt(0.05) = 0.22, while 200 is past the tenth and gives 1.
float MassFactor(float otherMass, float ownMass) {
    if (!(ownMass > 0.0f)) return 1.0f;
    const float ratio = engine::Mathf::Clamp01(otherMass / ownMass);
    return ratio <= 0.1f ? std::sqrt(ratio) : 1.0f;
}

Vec3 ClampLength(const Vec3& v, float maxLength) {
    const float len = v.Magnitude();
    // A zero vector returns here, before the division by its length.
    if (len <= maxLength || len <= 0.0f) return v;
    return v * (std::max(maxLength, 0.0f) / len);
}

void ApplyDent(const Dent& dent, const engine::AnimationCurve& falloff, std::vector<Vec3>& verts,
               std::vector<uint32_t>& moved) {
    moved.clear();
    const float r2 = dent.radius * dent.radius;
    if (!(r2 > 0.0f)) return;
    const float px = dent.point.x, py = dent.point.y, pz = dent.point.z;
    const size_t n = verts.size();
    // The scan is the hot loop: plain squared distances, no square root.
    for (size_t i = 0; i < n; ++i) {
        const float dx = verts[i].x - px, dy = verts[i].y - py, dz = verts[i].z - pz;
        if (dx * dx + dy * dy + dz * dz < r2) moved.push_back(static_cast<uint32_t>(i));
    }
    const float size = dent.noiseSize;
    for (uint32_t i : moved) {
        Vec3& v = verts[i];
        const Vec3 d = v - dent.point;
        // The curve is read at the squared fraction: half the radius away reads it at 0.25.
        const float k = falloff.Evaluate(Vec3::Dot(d, d) / r2);
        const float noise =
            dent.useNoise ? engine::PerlinNoise(size * v.x, size * v.y) + 0.5f : 1.0f;
        v += dent.offset * (k * noise);
    }
}

}  // namespace Vexa::impact
