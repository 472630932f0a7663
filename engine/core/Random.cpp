#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads a 32-bit seed over the 128-bit state; it never yields four zeros in a
// row, so every seed gives a valid xoshiro state.
uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

// Uniform in [-1, 1].
float Signed(RandomGenerator& rng) {
    return rng.Value() * 2.0f - 1.0f;
}

}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
    for (uint32_t& word : state_.s) word = SplitMix32(seed);
}

void RandomGenerator::SetState(const State& state) {
    if (state == State{}) {
        Log::Error("RandomGenerator::SetState: an all-zero state is invalid; state unchanged");
        return;
    }
    state_ = state;
}

uint32_t RandomGenerator::NextUInt() {
    auto& s = state_.s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    // The two-term blend hits both ends exactly and cannot overflow for wide ranges.
    float v = min * (1.0f - t) + max * t;
    // Rounding may step one ulp past an end; pull it back without assuming min <= max.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

int RandomGenerator::Range(int min, int max) {
    if (min >= max) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift with rejection of the short final interval (Lemire): unbiased, and
    // usually a single draw.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

// Rejection sampling needs only +, * and sqrt, which IEEE rounds the same everywhere; a
// polar form would pull in sin/cos, whose last bits vary between C libraries.
void RandomGenerator::InsideUnitCircle(float& x, float& y) {
    for (;;) {
        x = Signed(*this);
        y = Signed(*this);
        if (x * x + y * y <= 1.0f) return;
    }
}

void RandomGenerator::InsideUnitSphere(float& x, float& y, float& z) {
    for (;;) {
        x = Signed(*this);
        y = Signed(*this);
        z = Signed(*this);
        if (x * x + y * y + z * z <= 1.0f) return;
    }
}

void RandomGenerator::OnUnitSphere(float& x, float& y, float& z) {
    for (;;) {
        InsideUnitSphere(x, y, z);
        const float sq = x * x + y * y + z * z;
        // Points very near the centre have a poorly defined direction; draw again.
        if (sq < 1e-6f) continue;
        const float inv = 1.0f / std::sqrt(sq);
        x *= inv;
        y *= inv;
        z *= inv;
        return;
    }
}

RandomGenerator& Random::Global() {
    static RandomGenerator global;
    return global;
}

RandomGenerator& Random::Presentation() {
    // A different default seed from the gameplay stream, so the two never run in step.
    static RandomGenerator presentation(RandomGenerator::kDefaultSeed ^ 0x9e3779b9u);
    return presentation;
}

void Random::InitState(uint32_t seed) {
    Global().InitState(seed);
    Presentation().InitState(seed ^ 0x9e3779b9u);
}

}  // namespace engine
