#include "engine/physics/wheel/Suspension.h"

#include <cmath>
#include <cstring>

#include "engine/physics/Joint.h"

namespace engine::wheel {

float SuspensionForce(const JointSpring& spring, float travel, float sprungMass, float gravity,
                      float compression, float compressionSpeed) {
    const float force = sprungMass * gravity +
                        spring.spring * (compression - spring.targetPosition) * travel +
                        spring.damper * compressionSpeed;
    return force > 0.0f ? force : 0.0f;
}

namespace {

struct PlaneAxes {
    Vec3 a, b;
};

PlaneAxes AxesAcross(const Vec3& up) {
    const Vec3 upN = up.Normalized().SqrMagnitude() > 0.0f ? up.Normalized() : Vec3::Up();
    const Vec3 a = Vec3::AnyPerpendicular(upN);
    return {a, Vec3::Cross(upN, a)};
}

// The split for n wheels; kN > 0 fixes n at compile time (four wheels, every car, every step).
template <size_t kN>
void Distribute(const Vec3* offsets, size_t count, const PlaneAxes& axes, float mass, float* out) {
    const size_t n = kN > 0 ? kN : count;
    const float even = mass / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) out[i] = even;
    if (n == 1) return;

    // Closest shares to the even split that meet: sum = mass, sum * a = 0, sum * b = 0, where
    // a and b are the wheel coordinates in the ground plane. The even split meets the first
    // row already; the moment rows are made orthonormal (to it and each other) and the
    // split is moved along them until they balance.
    constexpr size_t kMax = kN > 0 ? kN : 64;
    if (n > kMax) return;  // keep the even split for absurd wheel counts
    float rows[3][kMax];
    float targets[3] = {mass, 0.0f, 0.0f};
    float scale = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        rows[0][i] = 1.0f;
        rows[1][i] = Vec3::Dot(offsets[i], axes.a);
        rows[2][i] = Vec3::Dot(offsets[i], axes.b);
        scale += rows[1][i] * rows[1][i] + rows[2][i] * rows[2][i];
    }
    const float degenerate = 1e-6f * (scale + 1e-6f);
    bool kept[3] = {false, false, false};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < k; ++j) {
            if (!kept[j]) continue;
            float d = 0.0f;
            for (size_t i = 0; i < n; ++i) d += rows[k][i] * rows[j][i];
            for (size_t i = 0; i < n; ++i) rows[k][i] -= d * rows[j][i];
            targets[k] -= d * targets[j];
        }
        float len2 = 0.0f;
        for (size_t i = 0; i < n; ++i) len2 += rows[k][i] * rows[k][i];
        if (k > 0 && len2 <= degenerate) continue;
        const float inv = 1.0f / std::sqrt(len2);
        for (size_t i = 0; i < n; ++i) rows[k][i] *= inv;
        targets[k] *= inv;
        kept[k] = true;
    }
    for (int k = 1; k < 3; ++k) {
        if (!kept[k]) continue;
        float current = 0.0f;
        for (size_t i = 0; i < n; ++i) current += rows[k][i] * out[i];
        const float move = targets[k] - current;
        for (size_t i = 0; i < n; ++i) out[i] += move * rows[k][i];
    }

    // A centre of mass outside the wheels asks for negative shares: clamp and rescale.
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (!(out[i] > 0.0f)) out[i] = 0.0f;
        sum += out[i];
    }
    if (sum <= 0.0f) {
        for (size_t i = 0; i < n; ++i) out[i] = even;
        return;
    }
    const float rescale = mass / sum;
    for (size_t i = 0; i < n; ++i) out[i] *= rescale;
}

}  // namespace

void DistributeSprungMass(std::span<const Vec3> offsets, const Vec3& up, float mass,
                          std::span<float> out) {
    const size_t n = offsets.size() < out.size() ? offsets.size() : out.size();
    if (n == 0) return;
    // Vehicles always ask about world up: its axes are worked out once.
    static const Vec3 kUp = Vec3::Up();
    static const PlaneAxes kUpAxes = AxesAcross(kUp);
    const PlaneAxes axes = std::memcmp(&up, &kUp, sizeof up) == 0 ? kUpAxes : AxesAcross(up);
    if (n == 4)
        Distribute<4>(offsets.data(), n, axes, mass, out.data());
    else
        Distribute<0>(offsets.data(), n, axes, mass, out.data());
}

}  // namespace engine::wheel
