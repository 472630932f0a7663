#pragma once
// Small signal-processing kit for the synthesis recipes. Everything runs in double and is
// deterministic: the noise comes from a seeded generator whose sequence is fixed here (not
// from <random>, whose distributions differ between standard libraries).
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::synth {

constexpr double kTau = 6.283185307179586476925;

// xorshift64* generator; equal seeds give equal sequences on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
        for (int i = 0; i < 4; ++i) Next();
    }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // [lo, hi)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // [-1, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }
    // [lo, hi] inclusive
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Uniform() * static_cast<double>(hi - lo + 1));
    }

private:
    uint64_t state_;
};

// RBJ biquad (direct form I).
class Biquad {
public:
    static Biquad LowPass(double hz, double q, double rate);
    static Biquad HighPass(double hz, double q, double rate);
    // Constant 0 dB peak gain band-pass.
    static Biquad BandPass(double hz, double q, double rate);

    double Process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    // Changes the coefficients and keeps the state (for swept filters).
    void Retune(const Biquad& other) {
        b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass smoother.
class OnePole {
public:
    OnePole(double hz, double rate) : a_(1.0 - std::exp(-kTau * hz / rate)) {}
    double Process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

using Buffer = std::vector<double>;

Buffer WhiteNoise(Rng& rng, size_t n);

// Runs `filter` over the buffer twice and keeps the second pass, so the filter's state at
// the start is the state it had at the end: the result joins itself seamlessly when looped.
template <class Filter>
void FilterCircular(Buffer& x, Filter filter) {
    for (double v : x) filter.Process(v);
    for (double& v : x) v = filter.Process(v);
}
template <class Filter>
void FilterOnce(Buffer& x, Filter filter) {
    for (double& v : x) v = filter.Process(v);
}

// Adds `grain` (a short event) into `out` at `start`, wrapping past the end when `wrap` is
// set (loops) or cutting it off otherwise (one-shots).
void AddAt(Buffer& out, const Buffer& grain, long start, double gain, bool wrap);

// Exponentially decaying sine starting at phase 0: the ring of a struck mode.
Buffer DecayingSine(double hz, double tau, double seconds, double rate, double phase = 0.0);
// exp(-t / tau): an envelope.
Buffer Decay(double tau, double seconds, double rate);
// A smooth swell and fall: (1 - exp(-t / attack)) * exp(-t / tau), scaled to peak at 1.
Buffer Swell(double attack, double tau, double seconds, double rate);
// Exponentially decaying noise burst, optionally band-passed.
Buffer NoiseBurst(Rng& rng, double tau, double seconds, double rate);

// Scales so the largest magnitude is `peak` (silence stays silence).
void Normalize(Buffer& x, double peak);
// Linear fades over the first and last given seconds, so one-shots start and end at zero.
void FadeEdges(Buffer& x, double rate, double fadeIn, double fadeOut);
// Removes the mean (a constant offset wastes headroom and thumps when a voice starts).
void RemoveDc(Buffer& x);

// The frequency nearest `hz` with a whole number of cycles in `frames` samples, the cycle
// count being a multiple of `multiple` (at least one such multiple).
double LoopFrequency(double hz, size_t frames, double rate, int multiple = 1);

// Phase of an oscillator whose frequency follows `hz` (one value per sample), scaled so the
// phase over the whole buffer is a whole number of cycles: looping it is seamless. Returns
// the phase, in cycles, at each sample.
std::vector<double> LoopPhase(const Buffer& hz, double rate);

inline double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine::synth
