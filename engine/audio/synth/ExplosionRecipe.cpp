// An explosion: a sub-bass boom falling in pitch, a roar of noise whose brightness dies
// away, and crackle from the debris.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

void Explosion(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 2.5, 0.3, 10.0);
    const double size = p.Number("size", 1.0, 0.1, 2.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    const double tau = 0.45 * size;
    s.samples.assign(n, 0.0);

    // Boom: frequency from 70 Hz towards 28 Hz (bigger is lower).
    const double f0 = 70.0 / std::sqrt(size), f1 = 28.0 / std::sqrt(size), glide = 0.25;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double phase = kTau * (f1 * t + (f0 - f1) * glide * (1.0 - std::exp(-t / glide)));
        s.samples[i] += 1.4 * std::sin(phase) * std::exp(-t / (tau * 1.2));
    }
    // Roar: noise through a low-pass that closes from 5 kHz to 150 Hz.
    Buffer noise = WhiteNoise(s.rng, n);
    Biquad lp = Biquad::LowPass(5000.0, 0.7, rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0)
            lp.Retune(Biquad::LowPass(150.0 + 4850.0 * std::exp(-t / (0.3 * size)), 0.7, rate));
        s.samples[i] += 1.2 * lp.Process(noise[i]) * std::exp(-t / tau);
    }
    // Crackle: short bright grains, thinning out.
    const int grains = static_cast<int>(80 * size);
    for (int g = 0; g < grains; ++g) {
        const double u = s.rng.Uniform();
        const double t = seconds * 0.6 * u * u;
        Buffer grain = NoiseBurst(s.rng, 0.002, 0.015, rate);
        FilterOnce(grain, Biquad::HighPass(std::min(2000.0, rate * 0.4), 0.7, rate));
        AddAt(s.samples, grain, static_cast<long>(t * rate), 0.6 * (1.0 - u), false);
    }
    for (size_t i = 0; i < n; ++i)
        s.samples[i] *= std::min(1.0, static_cast<double>(i) / (0.004 * rate));
    FadeEdges(s.samples, rate, 0.0, std::min(0.1, seconds * 0.2));
}

}  // namespace engine::synth
