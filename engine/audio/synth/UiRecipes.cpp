// Interface sounds: a button click, the win jingle, and a plain tone for calibration.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Recipe.h"

namespace engine::synth {

// A short bright tick with a woody ring.
void UiClick(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 0.06, 0.01, 1.0);
    const double hz = p.Number("hz", 1700.0, 200.0, 8000.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    s.samples.assign(n, 0.0);
    // The cap at 0.45 of the sample rate keeps the ring below the Nyquist limit. The decay scales
    // with the clip: 0.06 s passes 0.06 / 7, about 8.6 ms.
    const Buffer ring = DecayingSine(std::min(hz, rate * 0.45), seconds / 7.0, seconds, rate);
    Buffer tick = NoiseBurst(s.rng, 0.0007, std::min(seconds, 0.005), rate);
    FilterOnce(tick, Biquad::HighPass(std::min(4000.0, rate * 0.4), 0.7, rate));
    AddAt(s.samples, ring, 0, 1.0, false);
    AddAt(s.samples, tick, 0, 0.6, false);
    FadeEdges(s.samples, rate, 0.0003, seconds * 0.2);
}

// A rising major arpeggio ending on a held chord, plucked-bell timbre.
void WinJingle(Params& p, Signal& s) {
    const double rootHz = p.Number("root_hz", 523.25, 100.0, 2000.0);
    const double step = p.Number("step", 0.12, 0.03, 1.0);
    // Read after step, because the default length depends on it: four steps of 0.12 s plus 1.1 s
    // for the chord give 1.58 s.
    const double seconds = p.Number("seconds", 4.0 * step + 1.1, 0.2, 10.0);
    const double rate = s.rate;
    const size_t n = s.Frames(seconds);
    s.samples.assign(n, 0.0);

    struct Note {
        double at;
        int semitones;
        double tau;
    };
    const Note notes[] = {{0, 0, 0.2},          {step, 4, 0.2},       {2 * step, 7, 0.2},
                          {3 * step, 12, 0.25}, {4 * step, 12, 0.55}, {4 * step, 16, 0.55},
                          {4 * step, 19, 0.55}};
    const double partials[] = {1.0, 0.45, 0.2, 0.1};
    for (const Note& note : notes) {
        // Equal temperament: 12 semitones double the frequency, and 7 give 523.25 * 1.498, about
        // 784 Hz.
        const double hz = rootHz * std::pow(2.0, note.semitones / 12.0);
        for (int h = 0; h < 4; ++h) {
            const double f = hz * (h + 1);
            // Harmonics rise with h, so once one is too near half the sample rate the rest are
            // too.
            if (f > rate * 0.45) break;
            // Higher harmonics die sooner: for a tau of 0.2, h = 3 gets 0.2 / 2.8, about 0.071.
            Buffer tone = DecayingSine(f, note.tau / (1.0 + 0.6 * h), seconds - note.at, rate);
            // A linear ramp from zero avoids a click at each onset; at 48000 Hz it covers 192
            // samples.
            const size_t attack = static_cast<size_t>(0.004 * rate);
            for (size_t i = 0; i < std::min(attack, tone.size()); ++i)
                tone[i] *= static_cast<double>(i) / static_cast<double>(attack);
            AddAt(s.samples, tone, static_cast<long>(note.at * rate), partials[h], false);
        }
    }
    FadeEdges(s.samples, rate, 0.0, std::min(0.08, seconds * 0.2));
}

// A sine with a whole number of cycles in the clip, so it also loops cleanly.
void Tone(Params& p, Signal& s) {
    const double seconds = p.Number("seconds", 1.0, 0.01, 60.0);
    const double hz = p.Number("hz", 440.0, 1.0, 20000.0);
    const double rate = s.rate;
    const size_t n = std::max<size_t>(s.Frames(seconds), 2);
    const double f = LoopFrequency(std::min(hz, rate * 0.45), n, rate);
    s.samples.resize(n);
    // Stops before i = n, which would repeat the phase of sample 0 when the clip loops. There is
    // no edge fade, since that would put a dip at the seam.
    for (size_t i = 0; i < n; ++i)
        s.samples[i] = std::sin(kTau * f * static_cast<double>(i) / rate);
}

}  // namespace engine::synth
