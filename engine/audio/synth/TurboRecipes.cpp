// Turbocharger: the spinning whine (a loop) and the blow-off valve's hiss (a one-shot).
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

// A high tone with a faint second harmonic, a neighbour one cycle per loop above it (a slow
// beat, so the whine is alive rather than a test tone) and a little air hiss around it.
void TurboWhine(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 1.0, 0.1, 10.0);
    const double hz = p.Number("hz", 2600.0, 200.0, 12000.0);
    const double hiss = p.Number("hiss", 0.25, 0.0, 1.0);
    const double rate = s.rate;
    const size_t n = std::max<size_t>(s.Frames(seconds), 16);
    const double f = LoopFrequency(std::min(hz, rate * 0.4), n, rate);
    const double beat = f + rate / static_cast<double>(n);  // one more cycle per loop

    Buffer air = WhiteNoise(s.rng, n);
    FilterCircular(air, Biquad::BandPass(f, 3.0, rate));

    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = std::sin(kTau * f * t) + 0.35 * std::sin(kTau * beat * t);
        if (2.0 * f < rate * 0.45) v += 0.15 * std::sin(kTau * 2.0 * f * t);
        s.samples[i] = v + 2.5 * hiss * air[i];
    }
}

// A burst of air through the valve: band-passed noise whose centre falls as the pressure
// drops, with a soft whoosh of low noise at the start.
void BlowOff(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 0.7, 0.1, 5.0);
    const double startHz = p.Number("start_hz", 3800.0, 200.0, 16000.0);
    const double endHz = p.Number("end_hz", 900.0, 100.0, 16000.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    Buffer noise = WhiteNoise(s.rng, n);
    Buffer whoosh = NoiseBurst(s.rng, 0.05, std::min(seconds, 0.3), rate);
    FilterOnce(whoosh, Biquad::LowPass(400.0, 0.7, rate));

    Biquad band = Biquad::BandPass(startHz, 2.0, rate);
    const double tau = seconds / 3.5;
    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0) {
            const double u = t / seconds;
            band.Retune(Biquad::BandPass(startHz * std::pow(endHz / startHz, u), 2.0, rate));
        }
        const double attack = std::min(1.0, t / 0.012);
        s.samples[i] = band.Process(noise[i]) * attack * std::exp(-t / tau);
    }
    AddAt(s.samples, whoosh, 0, 0.6, false);
    FadeEdges(s.samples, rate, 0.002, 0.03);
}

}  // namespace engine::synth
