// Body hits (one-shots) and metal scraping (a loop), each in three strengths.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {
namespace {

constexpr std::string_view kStrengths[] = {"light", "medium", "heavy"};

struct HitShape {
    double seconds;
    double thumpHz, thumpTau;
    double panelHz, panelTau, panelLevel;
    double crunchTau, crunchLevel;
    int debris;  // late crunch grains
};

HitShape HitFor(const std::string& strength) {
    if (strength == "light") return {0.3, 140, 0.025, 240, 0.06, 0.5, 0.008, 0.5, 0};
    if (strength == "heavy") return {1.0, 70, 0.11, 120, 0.22, 0.8, 0.06, 1.2, 6};
    return {0.55, 100, 0.05, 170, 0.12, 0.7, 0.025, 0.9, 2};
}

// Inharmonic modes of a thin metal panel (ratios of a clamped plate, roughly).
constexpr double kPanelModes[] = {1.0, 1.59, 2.14, 2.65, 3.16, 4.1, 5.4};

}  // namespace

// A thump that drops in pitch (the mass of the car), ringing panel modes and a burst of
// crunch noise; heavy hits add a scatter of debris after the blow.
void Hit(Params& p, Signal& s) {
    const std::string strength = p.Choice("strength", "medium", kStrengths);
    const HitShape h = HitFor(strength);
    const double seconds = p.Number("seconds", h.seconds, 0.05, 5.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    s.samples.assign(n, 0.0);

    // Thump whose frequency glides from thumpHz down to half of it with a 40 ms time
    // constant; the phase is the integral of that frequency.
    const double glide = 0.04, low = 0.5 * h.thumpHz;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double phase =
            kTau * (low * t + (h.thumpHz - low) * glide * (1.0 - std::exp(-t / glide)));
        s.samples[i] += 1.2 * std::sin(phase) * std::exp(-t / h.thumpTau);
    }
    for (double ratio : kPanelModes) {
        const double hz = h.panelHz * ratio * s.rng.Range(0.97, 1.03);
        if (hz > rate * 0.45) continue;
        const Buffer mode = DecayingSine(hz, h.panelTau * s.rng.Range(0.6, 1.2), seconds, rate,
                                         s.rng.Range(0.0, kTau));
        AddAt(s.samples, mode, 0, h.panelLevel * s.rng.Range(0.3, 1.0) / ratio, false);
    }
    Buffer crunch = NoiseBurst(s.rng, h.crunchTau, seconds, rate);
    FilterOnce(crunch, Biquad::BandPass(2200.0, 0.6, rate));
    AddAt(s.samples, crunch, 0, 2.5 * h.crunchLevel, false);
    for (int d = 0; d < h.debris; ++d) {
        Buffer grain = NoiseBurst(s.rng, 0.01, 0.06, rate);
        FilterOnce(grain, Biquad::BandPass(s.rng.Range(1500.0, 5000.0), 2.0, rate));
        const long at = static_cast<long>(s.rng.Range(0.03, 0.4) * seconds * rate);
        AddAt(s.samples, grain, at, s.rng.Range(0.5, 1.5), false);
    }
    FadeEdges(s.samples, rate, 0.0008, std::min(0.05, seconds * 0.2));
}

// Metal dragged on a hard surface: noise through narrow resonances of the panel, excited
// by stick-slip chatter. Heavier scrapes are rougher and lower.
void Scrape(Params& p, Signal& s) {
    const std::string strength = p.Choice("strength", "medium", kStrengths);
    const double seconds = p.Number("seconds", 1.2, 0.2, 10.0);
    const double rate = s.rate;
    const size_t n = std::max<size_t>(s.Frames(seconds), 16);
    const double weight = strength == "light" ? 0.0 : (strength == "heavy" ? 1.0 : 0.5);

    Buffer chatter(n, 0.0);
    const int grains = static_cast<int>((60.0 + 120.0 * weight) * static_cast<double>(n) / rate);
    for (int g = 0; g < grains; ++g) {
        const Buffer grain = NoiseBurst(s.rng, 0.002 + 0.004 * weight, 0.03, rate);
        const long at = static_cast<long>(s.rng.Uniform() * static_cast<double>(n));
        AddAt(chatter, grain, at, s.rng.Range(0.4, 1.0), true);
    }
    Buffer bed = WhiteNoise(s.rng, n);
    for (size_t i = 0; i < n; ++i) bed[i] = 0.35 * bed[i] + chatter[i];

    s.samples.assign(n, 0.0);
    const double base = 1500.0 - 500.0 * weight;
    const double ratios[] = {1.0, 1.63, 2.61, 3.9};
    for (double r : ratios) {
        Buffer band = bed;
        const double hz = std::min(base * r * s.rng.Range(0.95, 1.05), rate * 0.42);
        FilterCircular(band, Biquad::BandPass(hz, 9.0, rate));
        for (size_t i = 0; i < n; ++i) s.samples[i] += band[i] / std::sqrt(r);
    }
    if (weight > 0.0) {
        Buffer rumble = bed;
        FilterCircular(rumble, Biquad::LowPass(300.0, 0.7, rate));
        for (size_t i = 0; i < n; ++i) s.samples[i] += 0.8 * weight * rumble[i];
    }
    RemoveDc(s.samples);
}

}  // namespace engine::synth
