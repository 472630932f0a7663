// Tyre sounds per surface: rolling (a loop whose level follows speed) and skidding (a loop
// for sliding wheels). Hard smooth surfaces roll as a low rumble and squeal when skidding;
// loose surfaces crunch: many short grains of band-passed noise, denser when sliding.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {
namespace {

struct Surface {
    double rumble;        // low road noise
    double hiss;          // tread hiss level
    double hissHz;        // and its centre
    double grainsPerSec;  // crunch grains (0 for smooth surfaces)
    double grainLowHz, grainHighHz;
    double grainTau;  // seconds
    double grainLevel;
    double squealHz;  // > 0: the surface squeals when skidding
};

constexpr std::string_view kSurfaces[] = {"asphalt", "ground", "sand", "gravel",
                                          "dirt",    "desert", "snow", "ice"};

Surface SurfaceFor(const std::string& name) {
    if (name == "ice") return {0.4, 0.5, 3000, 0, 0, 0, 0, 0, 1400};
    if (name == "gravel") return {0.6, 0.2, 1500, 220, 1200, 4500, 0.003, 1.0, 0};
    if (name == "sand" || name == "desert") return {0.5, 0.7, 900, 700, 800, 2500, 0.004, 0.35, 0};
    if (name == "dirt" || name == "ground") return {0.8, 0.35, 700, 120, 400, 1500, 0.005, 0.6, 0};
    if (name == "snow") return {0.3, 0.4, 2000, 350, 1500, 4000, 0.006, 0.5, 0};
    return {1.0, 0.25, 1200, 0, 0, 0, 0, 0, 1000};  // asphalt
}

// Road rumble, tread hiss and crunch grains, all wrapped so the loop is seamless.
Buffer Bed(Signal& s, size_t n, const Surface& f, double grainScale, double hissScale) {
    const double rate = s.rate;
    Buffer rumble = WhiteNoise(s.rng, n);
    FilterCircular(rumble, Biquad::LowPass(220.0, 0.7, rate));
    Buffer hiss = WhiteNoise(s.rng, n);
    FilterCircular(hiss, Biquad::BandPass(std::min(f.hissHz, rate * 0.4), 0.7, rate));
    // Slow level drift so the bed does not sound like a fan.
    Buffer drift = WhiteNoise(s.rng, n);
    FilterCircular(drift, OnePole(3.0, rate));
    Normalize(drift, 1.0);

    Buffer out(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        out[i] = (4.0 * f.rumble * rumble[i] + 1.5 * f.hiss * hissScale * hiss[i]) *
                 (0.85 + 0.15 * drift[i]);

    const double seconds = static_cast<double>(n) / rate;
    const int grains = static_cast<int>(f.grainsPerSec * grainScale * seconds);
    for (int g = 0; g < grains; ++g) {
        const double tau = f.grainTau * s.rng.Range(0.6, 1.6);
        Buffer grain = NoiseBurst(s.rng, tau, 5.0 * tau, rate);
        const double hz = s.rng.Range(f.grainLowHz, std::min(f.grainHighHz, rate * 0.4));
        FilterOnce(grain, Biquad::BandPass(hz, 1.5, rate));
        const long at = static_cast<long>(s.rng.Uniform() * static_cast<double>(n));
        AddAt(out, grain, at, 3.0 * f.grainLevel * s.rng.Range(0.3, 1.0), true);
    }
    return out;
}

}  // namespace

void TyreRoll(Params& p, Signal& s) {
    const std::string surface = p.Choice("surface", "asphalt", kSurfaces);
    const double seconds = p.Number("seconds", 1.5, 0.2, 10.0);
    const size_t n = std::max<size_t>(s.Frames(seconds), 16);
    s.samples = Bed(s, n, SurfaceFor(surface), 1.0, 1.0);
    RemoveDc(s.samples);
}

void TyreSkid(Params& p, Signal& s) {
    const std::string surface = p.Choice("surface", "asphalt", kSurfaces);
    const Surface f = SurfaceFor(surface);
    const double seconds = p.Number("seconds", 1.5, 0.2, 10.0);
    const double squealHz = p.Number("hz", f.squealHz > 0 ? f.squealHz : 1000.0, 200.0, 6000.0);
    const double rate = s.rate;
    const size_t n = std::max<size_t>(s.Frames(seconds), 16);

    if (f.squealHz <= 0.0) {
        // Loose surface: scrubbing, so more and louder grains and more hiss.
        s.samples = Bed(s, n, f, 2.5, 2.0);
        RemoveDc(s.samples);
        return;
    }

    // Rubber squeal: a tone that wavers (slow vibrato plus a random jitter) with a couple of
    // harmonics and a rough level, over a quiet bed.
    Buffer jitter = WhiteNoise(s.rng, n);
    FilterCircular(jitter, OnePole(6.0, rate));
    Normalize(jitter, 1.0);
    Buffer level = WhiteNoise(s.rng, n);
    FilterCircular(level, OnePole(12.0, rate));
    Normalize(level, 1.0);
    const double vibratoCycles = std::max(1.0, std::round(5.0 * static_cast<double>(n) / rate));
    Buffer hz(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        hz[i] = squealHz * (1.0 + 0.02 * std::sin(kTau * vibratoCycles * u) + 0.012 * jitter[i]);
    }
    const std::vector<double> phase = LoopPhase(hz, rate);
    const Buffer bed = Bed(s, n, f, 0.0, 0.6);
    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double ph = kTau * phase[i];
        double tone = std::sin(ph);
        if (2.0 * hz[i] < rate * 0.45) tone += 0.3 * std::sin(2.0 * ph);
        if (3.0 * hz[i] < rate * 0.45) tone += 0.12 * std::sin(3.0 * ph);
        s.samples[i] = tone * (0.8 + 0.2 * level[i]) + 0.15 * bed[i];
    }
    RemoveDc(s.samples);
}

}  // namespace engine::synth
