// Police siren loops: "two_tone" alternates two pitches, "wail" sweeps up and down. The tone
// is a bright band-limited buzz (odd and even harmonics falling off as 1/h), as from a
// horn driver.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

void Siren(Params& p, Signal& s) {
    const std::string mode = p.Choice("mode", "wail", {"two_tone", "wail"});
    const bool twoTone = mode == "two_tone";
    const double lowHz = p.Number("low_hz", twoTone ? 450.0 : 600.0, 50.0, 4000.0);
    const double highHz = p.Number("high_hz", twoTone ? 600.0 : 1350.0, 50.0, 6000.0);
    const double period = p.Number("period", twoTone ? 1.0 : 3.0, 0.1, 20.0);
    // The loop holds whole periods, so "seconds" is rounded to a multiple of the period.
    const double seconds = p.Number("seconds", 2.0 * period, 0.1, 60.0);
    const double cycles = std::max(1.0, std::round(seconds / period));
    const double rate = s.rate;
    const size_t n = s.Frames(period * cycles);
    const double top = rate * 0.45;

    Buffer hz(n);
    OnePole glide(1.0 / (kTau * 0.015), rate);  // 15 ms pitch glide between tones
    for (int pass = 0; pass < 2; ++pass)        // twice, so the glide state wraps like the loop
        for (size_t i = 0; i < n; ++i) {
            const double u = std::fmod(static_cast<double>(i) / rate / period, 1.0);
            double target;
            if (twoTone) {
                target = u < 0.5 ? highHz : lowHz;
            } else {
                // Rise for 60% of the period, fall for the rest: the classic wail shape.
                const double x = u < 0.6 ? u / 0.6 : 1.0 - (u - 0.6) / 0.4;
                target = lowHz + (highHz - lowHz) * (0.5 - 0.5 * std::cos(kTau * 0.5 * x));
            }
            hz[i] = glide.Process(target);
        }
    const std::vector<double> phase = LoopPhase(hz, rate);
    s.samples.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (int h = 1; h <= 12 && hz[i] * h < top; ++h) v += std::sin(kTau * phase[i] * h) / h;
        s.samples[i] = v;
    }
}

}  // namespace engine::synth
