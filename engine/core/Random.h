#pragma once
// Seedable uniform random numbers. The generator is xoshiro128** with our own mapping to
// floats and ranges, so a seed gives the same sequence on every compiler and standard
// library (std distributions are free to differ between implementations).
//
// `Random` is the game-wide generator, used from the main thread; `RandomGenerator` is a
// separate stream for systems that must not disturb (or be disturbed by) the global one.
#include <array>
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    // The full generator state, for saving and restoring a stream (replays, rewinds).
    struct State {
        std::array<uint32_t, 4> s{};
        bool operator==(const State&) const = default;
    };

    static constexpr uint32_t kDefaultSeed = 0x5eed1234u;

    RandomGenerator() : RandomGenerator(kDefaultSeed) {}
    explicit RandomGenerator(uint32_t seed) { InitState(seed); }

    void InitState(uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would only ever produce zeros; it is refused (logged, state kept).
    void SetState(const State& state);

    // Next raw 32-bit output.
    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value() { return ToUnitFloat(NextUInt()); }
    // Uniform between min and max, both included; the arguments may come in either order.
    float Range(float min, float max);
    // Uniform in [min, max), without modulo bias; returns min when min >= max.
    int Range(int min, int max);
    // Uniform points inside the unit disc / ball and on the unit sphere.
    void InsideUnitCircle(float& x, float& y);
    void InsideUnitSphere(float& x, float& y, float& z);
    void OnUnitSphere(float& x, float& y, float& z);

    // The mapping Value() uses: the top 24 bits as k / (2^24 - 1), so 0 and 1 both occur.
    static float ToUnitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    State state_;
};

// The gameplay stream: what decides outcomes (an engine start, a back-fire, which hinge gives
// way). Draw from it only in physics steps and gameplay events, so outcomes depend on the seed,
// the fixed steps and the input, never on the frame rate. The default seed is fixed so
// headless runs repeat; the host reseeds it from --seed.
//
// Looks that vary per frame (camera shake, sound variation) draw from
// `Random::Presentation()`, a stream of its own seeded beside it, so a faster or slower frame
// rate never shifts a gameplay draw. Each particle system has a generator of its own.
class Random {
public:
    Random() = delete;

    // Seeds the gameplay stream and, from the same seed, the presentation stream.
    static void InitState(uint32_t seed);
    static RandomGenerator::State GetState() { return Global().GetState(); }
    static void SetState(const RandomGenerator::State& state) { Global().SetState(state); }

    static float Value() { return Global().Value(); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static void InsideUnitCircle(float& x, float& y) { Global().InsideUnitCircle(x, y); }
    static void InsideUnitSphere(float& x, float& y, float& z) {
        Global().InsideUnitSphere(x, y, z);
    }
    static void OnUnitSphere(float& x, float& y, float& z) { Global().OnUnitSphere(x, y, z); }

    static RandomGenerator& Global();
    static RandomGenerator& Presentation();
};

}  // namespace engine
