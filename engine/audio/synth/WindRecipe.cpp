// Wind rush for speed: two bands of noise whose levels swell in slow gusts. Loops.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

void Wind(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 3.0, 0.5, 20.0);
    const double hz = p.Number("hz", 500.0, 50.0, 5000.0);
    const double gustiness = p.Number("gustiness", 0.4, 0.0, 1.0);
    const double rate = s.rate;
    const size_t n = std::max<size_t>(s.Frames(seconds), 16);

    // A broad low band (the rush) and a narrower whistle above it, both rolled off on top
    // so the wind stays soft.
    Buffer low = WhiteNoise(s.rng, n);
    FilterCircular(low, Biquad::BandPass(hz, 0.7, rate));
    FilterCircular(low, Biquad::LowPass(std::min(hz * 2.0, rate * 0.4), 0.7, rate));
    Buffer high = WhiteNoise(s.rng, n);
    FilterCircular(high, Biquad::BandPass(std::min(hz * 2.5, rate * 0.4), 2.0, rate));

    // Gusts: slow sines with whole cycles per loop, at phases from the seed.
    const double ph1 = s.rng.Range(0.0, kTau), ph2 = s.rng.Range(0.0, kTau);
    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double u = kTau * static_cast<double>(i) / static_cast<double>(n);
        const double g1 = 0.5 + 0.5 * std::sin(u + ph1);
        const double g2 = 0.5 + 0.5 * std::sin(2.0 * u + ph2);
        const double a = 1.0 - gustiness * (1.0 - g1);
        const double b = 1.0 - gustiness * (1.0 - g2);
        s.samples[i] = a * low[i] + 0.3 * b * high[i];
    }
}

}  // namespace engine::synth
