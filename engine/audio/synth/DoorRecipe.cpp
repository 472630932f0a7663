// Car doors: "close" is a latch click and a heavy thunk with a little rattle; "open" is the
// handle and latch clicks, the seal letting go and a short creak of the hinge.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {
namespace {
// A latch click: a sharp tick of high noise and a short metallic ring.
void Click(Signal& s, double at, double level, double hz) {
    const double rate = s.rate;
    Buffer tick = NoiseBurst(s.rng, 0.0008, 0.006, rate);
    FilterOnce(tick, Biquad::HighPass(std::min(3000.0, rate * 0.4), 0.7, rate));
    const Buffer ring = DecayingSine(std::min(hz, rate * 0.45), 0.005, 0.03, rate);
    AddAt(s.samples, tick, static_cast<long>(at * rate), level, false);
    AddAt(s.samples, ring, static_cast<long>(at * rate), 0.5 * level, false);
}
}  // namespace

void Door(Params& p, Signal& s) {
    const std::string action = p.Choice("action", "close", {"open", "close"});
    const bool close = action == "close";
    const double seconds = p.Number("seconds", close ? 0.6 : 0.7, 0.1, 3.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    s.samples.assign(n, 0.0);

    if (close) {
        Click(s, 0.0, 0.6, 3200.0);
        const long at = static_cast<long>(0.008 * rate);
        const Buffer body1 = DecayingSine(85.0, 0.06, seconds, rate);
        const Buffer body2 = DecayingSine(140.0, 0.04, seconds, rate);
        Buffer slam = NoiseBurst(s.rng, 0.025, seconds, rate);
        FilterOnce(slam, Biquad::LowPass(800.0, 0.7, rate));
        AddAt(s.samples, body1, at, 1.0, false);
        AddAt(s.samples, body2, at, 0.6, false);
        AddAt(s.samples, slam, at, 2.5, false);
        Click(s, 0.06, 0.25, 2600.0);  // the panel rattling in its frame
    } else {
        Click(s, 0.0, 0.5, 2800.0);
        Click(s, 0.07, 0.7, 3300.0);
        Buffer seal = NoiseBurst(s.rng, 0.02, 0.12, rate);
        FilterOnce(seal, Biquad::LowPass(500.0, 0.7, rate));
        AddAt(s.samples, seal, static_cast<long>(0.09 * rate), 1.5, false);
        // Hinge creak: narrow noise sweeping up.
        Buffer creak = WhiteNoise(s.rng, static_cast<size_t>(0.25 * rate));
        Biquad band = Biquad::BandPass(400.0, 12.0, rate);
        for (size_t i = 0; i < creak.size(); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(creak.size());
            if (i % 32 == 0) band.Retune(Biquad::BandPass(400.0 + 500.0 * u, 12.0, rate));
            creak[i] = band.Process(creak[i]) * std::sin(kTau * 0.5 * u);
        }
        AddAt(s.samples, creak, static_cast<long>(0.12 * rate), 2.0, false);
    }
    FadeEdges(s.samples, rate, 0.0003, std::min(0.04, seconds * 0.2));
}

}  // namespace engine::synth
