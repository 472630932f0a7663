/*
 * Generates and shapes the sample buffers that recipes mix: filter coefficients, noise, decaying
 * tones, envelopes, levels and fades. The functions hold no state, but the noise ones advance the
 * caller's Rng, so the order and length of those calls decide what later ones produce. For loops,
 * AddAt wraps events round the end, while LoopFrequency and LoopPhase fit whole cycles into the
 * buffer.
 */
#include "engine/audio/synth/Dsp.h"

#include <algorithm>

namespace engine::synth {
namespace {
struct Rbj {
    double cosw, alpha;
    Rbj(double hz, double q, double rate) {
        // At half the rate and above, alpha would drop to zero or below and the filter would no
        // longer be stable, so the frequency is capped just under it.
        const double nyquistSafe = std::min(hz, rate * 0.49);
        const double w = kTau * std::max(nyquistSafe, 1.0) / rate;
        cosw = std::cos(w);
        alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    }
};
}  // namespace

// Dividing by a0 here spares Process a sixth coefficient. A constant input passes with gain 1.
Biquad Biquad::LowPass(double hz, double q, double rate) {
    const Rbj r(hz, q, rate);
    const double a0 = 1.0 + r.alpha;
    Biquad b;
    b.b0_ = (1.0 - r.cosw) * 0.5 / a0;
    b.b1_ = (1.0 - r.cosw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2.0 * r.cosw / a0;
    b.a2_ = (1.0 - r.alpha) / a0;
    return b;
}

// The b coefficients sum to zero, so a constant input is blocked.
Biquad Biquad::HighPass(double hz, double q, double rate) {
    const Rbj r(hz, q, rate);
    const double a0 = 1.0 + r.alpha;
    Biquad b;
    b.b0_ = (1.0 + r.cosw) * 0.5 / a0;
    b.b1_ = -(1.0 + r.cosw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2.0 * r.cosw / a0;
    b.a2_ = (1.0 - r.alpha) / a0;
    return b;
}

// With b1 zero and b2 the negative of b0, both a constant and a signal at half the rate cancel
// out.
Biquad Biquad::BandPass(double hz, double q, double rate) {
    const Rbj r(hz, q, rate);
    const double a0 = 1.0 + r.alpha;
    Biquad b;
    b.b0_ = r.alpha / a0;
    b.b1_ = 0.0;
    b.b2_ = -r.alpha / a0;
    b.a1_ = -2.0 * r.cosw / a0;
    b.a2_ = (1.0 - r.alpha) / a0;
    return b;
}

Buffer WhiteNoise(Rng& rng, size_t n) {
    Buffer out(n);
    for (double& v : out) v = rng.Signed();
    return out;
}

// A 5-sample grain at 98 in a 100-sample buffer lands on 98, 99, 0, 1 and 2 when wrapping;
// otherwise the last three are dropped.
void AddAt(Buffer& out, const Buffer& grain, long start, double gain, bool wrap) {
    const long n = static_cast<long>(out.size());
    if (n == 0) return;
    for (size_t i = 0; i < grain.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            at %= n;
            // The C++ remainder keeps the sign, so a start of -2 needs this to become 98.
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        out[static_cast<size_t>(at)] += gain * grain[i];
    }
}

Buffer DecayingSine(double hz, double tau, double seconds, double rate, double phase) {
    // A negative length gives an empty buffer; cast directly it would not be a valid size.
    const size_t n = static_cast<size_t>(std::max(0.0, seconds * rate));
    Buffer out(n);
    const double w = kTau * hz / rate;
    // Per-sample factor that replaces an exp call each time: after tau * rate samples the envelope
    // has fallen to about 0.37.
    const double k = std::exp(-1.0 / (tau * rate));
    double env = 1.0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = env * std::sin(w * static_cast<double>(i) + phase);
        env *= k;
    }
    return out;
}

Buffer Decay(double tau, double seconds, double rate) {
    const size_t n = static_cast<size_t>(std::max(0.0, seconds * rate));
    Buffer out(n);
    const double k = std::exp(-1.0 / (tau * rate));
    double env = 1.0;
    for (double& v : out) {
        v = env;
        env *= k;
    }
    return out;
}

Buffer Swell(double attack, double tau, double seconds, double rate) {
    Buffer out = Decay(tau, seconds, rate);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 1.0 - std::exp(-static_cast<double>(i) / (attack * rate));
    // The product of rise and fall peaks below 1, at 0.25 when attack equals tau, hence the
    // rescale.
    Normalize(out, 1.0);
    return out;
}

Buffer NoiseBurst(Rng& rng, double tau, double seconds, double rate) {
    const size_t n = static_cast<size_t>(std::max(0.0, seconds * rate));
    Buffer out(n);
    const double k = std::exp(-1.0 / (tau * rate));
    double env = 1.0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = env * rng.Signed();
        env *= k;
    }
    return out;
}

void Normalize(Buffer& x, double peak) {
    double m = 0.0;
    for (double v : x) m = std::max(m, std::fabs(v));
    // Avoids dividing by zero or blowing up a near-silent buffer.
    if (m < 1e-12) return;
    const double s = peak / m;
    for (double& v : x) v *= s;
}

void FadeEdges(Buffer& x, double rate, double fadeIn, double fadeOut) {
    const size_t n = x.size();
    // Capped to the buffer length so that short sounds are not indexed out of bounds. If the fades
    // overlap, both apply.
    const size_t in = std::min(n, static_cast<size_t>(fadeIn * rate));
    const size_t out = std::min(n, static_cast<size_t>(fadeOut * rate));
    for (size_t i = 0; i < in; ++i) x[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (size_t i = 0; i < out; ++i)
        x[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

void RemoveDc(Buffer& x) {
    if (x.empty()) return;
    double sum = 0.0;
    for (double v : x) sum += v;
    const double mean = sum / static_cast<double>(x.size());
    for (double& v : x) v -= mean;
}

double LoopFrequency(double hz, size_t frames, double rate, int multiple) {
    const double seconds = static_cast<double>(frames) / rate;
    const int m = std::max(1, multiple);
    // Rounds to whole groups of m cycles: 95 Hz over one second with multiple 4 is 23.75 groups,
    // so 24, giving 96 Hz.
    const double cycles = std::max(1.0, std::round(hz * seconds / m)) * m;
    return cycles / seconds;
}

std::vector<double> LoopPhase(const Buffer& hz, double rate) {
    std::vector<double> phase(hz.size());
    double total = 0.0;
    for (double f : hz) total += f / rate;
    // A total of 10.4 cycles is scaled to 10, and 0.3 is raised to 1. An all-zero input keeps
    // scale 1.
    const double scale = total > 0.0 ? std::max(1.0, std::round(total)) / total : 1.0;
    double p = 0.0;
    for (size_t i = 0; i < hz.size(); ++i) {
        // Stored before advancing, so the whole-cycle total falls one sample past the end, where
        // the loop restarts at phase 0.
        phase[i] = p;
        p += hz[i] * scale / rate;
    }
    return phase;
}

}  // namespace engine::synth
