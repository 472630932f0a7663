// Engine sounds: the revving loop and back-fire pops.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {
namespace {
struct Band {
    double baseHz;     // firing frequency at pitch 1
    double rolloff;    // harmonic amplitude ~ 1 / h^rolloff: larger is darker
    double roughness;  // share of combustion noise
    double resonance;  // exhaust resonance as a multiple of the firing frequency
};
Band BandDefaults(const std::string& band) {
    if (band == "low") return {55.0, 1.5, 0.25, 2.2};
    if (band == "high") return {160.0, 0.9, 0.4, 3.4};
    return {95.0, 1.2, 0.3, 2.8};
}
}  // namespace

// A looping engine note: a harmonic stack on the firing frequency, a damped exhaust pulse
// per firing (each cylinder slightly different, which gives the lumpy idle and the
// sub-harmonics of the full engine cycle) and combustion noise that throbs with the pulses.
// Everything repeats a whole number of engine cycles per loop, so a looping source played
// faster sounds like the same engine revving higher.
void EngineLoop(Params& p, Signal& s) {
    const std::string band = p.Choice("band", "mid", {"low", "mid", "high"});
    const Band d = BandDefaults(band);
    const double seconds = p.Number("seconds", 1.0, 0.1, 10.0);
    const int cylinders = p.Integer("cylinders", 4, 1, 16);
    const double baseHz = p.Number("base_hz", d.baseHz, 10.0, 1000.0);
    const int harmonics = p.Integer("harmonics", 10, 1, 40);
    const double roughness = p.Number("roughness", d.roughness, 0.0, 1.0);

    const size_t n = std::max<size_t>(s.Frames(seconds), 16);
    const double rate = s.rate;
    // Whole engine cycles (all cylinders fired once) per loop.
    const double fire = LoopFrequency(baseHz, n, rate, cylinders);
    const size_t firings = static_cast<size_t>(std::llround(fire * n / rate));

    // Per-cylinder strength: the spread is what makes one engine sound different from another.
    std::vector<double> strength(static_cast<size_t>(cylinders));
    for (double& w : strength) w = 1.0 - 0.35 * roughness * s.rng.Uniform();

    // Firing envelope and exhaust pulses, wrapped so pulses near the end ring into the start.
    Buffer envelope(n, 0.0), pulses(n, 0.0);
    const double pulseTau = 0.55 / fire;
    const double resonance = std::min(d.resonance * fire, rate * 0.4);
    const Buffer pulse = DecayingSine(resonance, pulseTau, 6.0 * pulseTau, rate);
    const Buffer throb = Swell(0.06 / fire, 0.35 / fire, 6.0 * 0.35 / fire, rate);
    for (size_t k = 0; k < firings; ++k) {
        const long at = static_cast<long>(std::llround(static_cast<double>(k) * rate / fire));
        const double w = strength[k % strength.size()];
        AddAt(pulses, pulse, at, w, true);
        AddAt(envelope, throb, at, w, true);
    }
    double envMax = 0.0;
    for (double e : envelope) envMax = std::max(envMax, e);
    if (envMax > 0.0)
        for (double& e : envelope) e /= envMax;

    // Harmonic stack of the firing frequency.
    Buffer harm(n, 0.0);
    for (int h = 1; h <= harmonics; ++h) {
        const double hz = fire * h;
        if (hz > rate * 0.45) break;
        const double amp = 1.0 / std::pow(static_cast<double>(h), d.rolloff);
        const double phase = s.rng.Range(0.0, kTau);
        const double w = kTau * hz / rate;
        for (size_t i = 0; i < n; ++i)
            harm[i] += amp * std::sin(w * static_cast<double>(i) + phase);
    }

    // Combustion noise around the upper harmonics, gated by the firings.
    Buffer noise = WhiteNoise(s.rng, n);
    FilterCircular(noise, Biquad::BandPass(std::min(fire * 5.0, rate * 0.4), 0.8, rate));

    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double e = envelope[i];
        s.samples[i] = harm[i] * (0.7 + 0.3 * e) + 0.45 * pulses[i] +
                       1.6 * roughness * noise[i] * (0.3 + 0.7 * e);
    }
    RemoveDc(s.samples);
}

// One to a few sharp pops: a crack, a short burst of low noise and a thump.
void Backfire(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 0.45, 0.05, 5.0);
    const int pops = p.Integer("pops", 2, 1, 8);
    const double strength = p.Number("strength", 0.7, 0.0, 1.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    s.samples.assign(n, 0.0);

    double t = 0.0;
    for (int k = 0; k < pops; ++k) {
        const long at = static_cast<long>(t * rate);
        const double level = (k == 0 ? 1.0 : s.rng.Range(0.45, 0.9)) * (0.5 + 0.5 * strength);
        Buffer crack = NoiseBurst(s.rng, 0.0012, 0.01, rate);
        FilterOnce(crack, Biquad::HighPass(2500.0, 0.7, rate));
        Buffer body = NoiseBurst(s.rng, 0.018 + 0.02 * strength, 0.2, rate);
        FilterOnce(body, Biquad::LowPass(700.0 + 500.0 * strength, 0.9, rate));
        const Buffer thump =
            DecayingSine(s.rng.Range(55.0, 80.0), 0.03 + 0.03 * strength, 0.25, rate);
        AddAt(s.samples, crack, at, 0.8 * level, false);
        AddAt(s.samples, body, at, 2.2 * level, false);
        AddAt(s.samples, thump, at, 0.9 * level, false);
        t += s.rng.Range(0.045, 0.1);
        if (t >= seconds) break;
    }
    FadeEdges(s.samples, rate, 0.0005, 0.02);
}

}  // namespace engine::synth
