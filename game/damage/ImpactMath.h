#pragma once
// The arithmetic of one impact on a vehicle, kept apart from the scene so it can be checked
// and measured on its own: how hard a hit counts, the mass factor of a light body, and the
// dent itself on an array of vertices.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class AnimationCurve;
}

namespace Vexa::impact {

constexpr float kTiny = 0.00001f;

// Strength K in [0, 0.6] of a force along `dir` (unit or zero) hitting a surface with
// `normal`, at a point whose direction to the vehicle's centre is `toCentre` (unit or zero).
float Strength(const engine::Vec3& normal, const engine::Vec3& dir, const engine::Vec3& toCentre);

// 1, or the square root of the mass ratio when the other body weighs at most a tenth of ours.
// A non-positive own mass counts the other body as heavy (factor 1).
float MassFactor(float otherMass, float ownMass);

// `v` shortened to `maxLength` when longer.
engine::Vec3 ClampLength(const engine::Vec3& v, float maxLength);

// The dent of one mesh: every vertex strictly within `radius` of `point` (mesh space) moves
// by `offset` x curve(d^2 / radius^2) x noise. Returns the indices of the moved vertices in
// `moved` (cleared first). With noise, the factor is PerlinNoise(size x, size y) + 0.5 of the
// vertex's own x and y, so the dent is uneven; without it, 1.
struct Dent {
    engine::Vec3 point;
    engine::Vec3 offset;
    float radius = 0.0f;
    bool useNoise = false;
    float noiseSize = 0.0f;
};
void ApplyDent(const Dent& dent, const engine::AnimationCurve& falloff,
               std::vector<engine::Vec3>& verts, std::vector<uint32_t>& moved);

}  // namespace Vexa::impact
