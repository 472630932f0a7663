// Breaking glass: a bright crash followed by shards tinkling down, in three strengths
// (easy, medium and hard shards).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

void Glass(Params& p, Signal& s) {
    const std::string strength = p.Choice("strength", "medium", {"light", "medium", "heavy"});
    const int tier = strength == "light" ? 0 : (strength == "heavy" ? 2 : 1);
    const double defaultSeconds[] = {0.6, 1.0, 1.6};
    const int defaultShards[] = {12, 30, 60};
    // The tier supplies defaults only: an explicit "seconds" or "shards" replaces the table value,
    // while the strength still sets the crash's decay.
    const double seconds = p.Number("seconds", defaultSeconds[tier], 0.1, 6.0);
    const int shards = p.Integer("shards", defaultShards[tier], 1, 400);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    const double top = rate * 0.45;
    s.samples.assign(n, 0.0);

    // The decay argument grows with the tier: 0.02, 0.045 and 0.07.
    Buffer crash = NoiseBurst(s.rng, 0.02 + 0.025 * tier, seconds, rate);
    FilterOnce(crash, Biquad::HighPass(std::min(3000.0, top), 0.7, rate));
    AddAt(s.samples, crash, 0, 1.5, false);

    for (int k = 0; k < shards; ++k) {
        // Most pieces land early; the last few tinkle on their own.
        const double u = s.rng.Uniform();
        // Squaring u crowds the start: in a 1 s sound u = 0.5 lands at 0.2 s. The same u scales
        // the level down, so late shards tend to be quieter.
        const double t = seconds * 0.8 * u * u;
        const double level = s.rng.Range(0.3, 1.0) * (1.0 - 0.6 * u);
        const int partials = s.rng.Int(2, 3);
        const double base = s.rng.Range(2500.0, 6500.0);
        for (int q = 0; q < partials; ++q) {
            const double hz = base * (1.0 + q * s.rng.Range(0.6, 1.4));
            // At 44100 Hz top is 19845, yet a third partial can reach 6500 * 3.8 = 24700. Skipping
            // it also skips two draws from s.rng, so changing the rate can alter later shards of
            // the same seed.
            if (hz > top) continue;
            const double tau = s.rng.Range(0.008, 0.04);
            const Buffer ring = DecayingSine(hz, tau, 6.0 * tau, rate, s.rng.Range(0.0, kTau));
            AddAt(s.samples, ring, static_cast<long>(t * rate), level / (1.0 + q), false);
        }
    }
    FadeEdges(s.samples, rate, 0.0005, std::min(0.05, seconds * 0.2));
}

}  // namespace engine::synth
