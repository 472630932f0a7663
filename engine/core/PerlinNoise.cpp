#include "engine/core/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed shuffle of 0..255, repeated once so lattice lookups need no wrap. It is built at
// compile time from a fixed seed so the noise field never changes between builds.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t x = 0x0b1e55edu;
    for (int i = 255; i > 0; --i) {
        // splitmix32 step
        uint32_t z = (x += 0x9e3779b9u);
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        z ^= z >> 16;
        const int j = static_cast<int>(z % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Eight unit gradients 45 degrees apart. With unit gradients the raw 2D noise stays within
// +-sqrt(0.5), which the output scale below maps onto [0, 1].
constexpr float kDiag = 0.70710678f;
constexpr float kGradX[8] = {1.0f, kDiag, 0.0f, -kDiag, -1.0f, -kDiag, 0.0f, kDiag};
constexpr float kGradY[8] = {0.0f, kDiag, 1.0f, kDiag, 0.0f, -kDiag, -1.0f, -kDiag};

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Dot(int hash, float x, float y) {
    const int g = hash & 7;
    return kGradX[g] * x + kGradY[g] * y;
}

// Lattice index of a floored coordinate, modulo 256. fmod on the double keeps this exact and
// defined even far outside the int range.
int Cell(float floored) {
    double m = std::fmod(static_cast<double>(floored), 256.0);
    if (m < 0.0) m += 256.0;
    return static_cast<int>(m) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    const float dx = x - fx;
    const float dy = y - fy;

    const int aa = kPerm[kPerm[xi] + yi];
    const int ab = kPerm[kPerm[xi] + yi + 1];
    const int ba = kPerm[kPerm[xi + 1] + yi];
    const int bb = kPerm[kPerm[xi + 1] + yi + 1];

    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom = Lerp(Dot(aa, dx, dy), Dot(ba, dx - 1.0f, dy), u);
    const float top = Lerp(Dot(ab, dx, dy - 1.0f), Dot(bb, dx - 1.0f, dy - 1.0f), u);
    const float raw = Lerp(bottom, top, v);

    const float n = 0.5f + raw * kDiag;
    return n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
}

}  // namespace engine
