/*
 * Reduces audio to single numbers that tests can compare: level, strongest frequency and spectral
 * balance. Channel first picks one channel out of interleaved samples, and the other functions
 * work on that plain list. DominantFrequency probes single frequencies with Power, while
 * SpectralCentroid needs whole spectra and uses Fft. TempFile serves the tests that write audio to
 * disk.
 */
#include "AudioTestUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace audiotest {

// A count of -1 means up to the end. It is handled apart because first + count would wrap around.
// A range past the end is cut short, and a first frame beyond it gives an empty list.
std::vector<float> Channel(const engine::PcmData& pcm, int channel, size_t first, size_t count) {
    std::vector<float> out;
    const size_t frames = static_cast<size_t>(pcm.frames());
    const size_t end = count == static_cast<size_t>(-1) ? frames : std::min(frames, first + count);
    for (size_t f = first; f < end; ++f)
        out.push_back(
            pcm.samples[f * static_cast<size_t>(pcm.channels) + static_cast<size_t>(channel)]);
    return out;
}

double Rms(const std::vector<float>& x) {
    if (x.empty()) return 0.0;
    double sum = 0.0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

double Peak(const std::vector<float>& x) {
    double m = 0.0;
    for (float v : x) m = std::max(m, std::fabs(static_cast<double>(v)));
    return m;
}

namespace {
// Squared magnitude at one frequency, in a single pass over the signal and without the whole
// spectrum. hz need not fall on a DFT bin, which the 0.1 Hz search relies on.
double Power(const std::vector<double>& w, double hz, double rate) {
    // Goertzel.
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (double v : w) {
        const double s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}
}  // namespace

double DominantFrequency(const std::vector<float>& x, double rate, double lowHz, double highHz) {
    const size_t n = x.size();
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i)
        w[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / (n - 1)));
    // Starting below zero lets the first candidate win even on silence, so a silent signal reports
    // lowHz.
    double best = lowHz, bestPower = -1.0;
    for (double hz = lowHz; hz <= highHz; hz += 1.0) {
        const double p = Power(w, hz, rate);
        if (p > bestPower) bestPower = p, best = hz;
    }
    const double coarse = best;
    // The fine search may step up to 1 Hz outside the range the caller gave.
    for (double hz = coarse - 1.0; hz <= coarse + 1.0; hz += 0.1) {
        const double p = Power(w, hz, rate);
        if (p > bestPower) bestPower = p, best = hz;
    }
    return best;
}

namespace {
// In-place radix-2 transform; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order: with n = 8, index 1 trades with 4 and 3 with 6. The
    // i < j test keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}
}  // namespace

double SpectralCentroid(const std::vector<float>& x, double rate) {
    constexpr size_t kN = 2048;
    double weighted = 0.0, total = 0.0;
    std::vector<std::complex<double>> a(kN);
    // Blocks overlap by half, and a tail shorter than a block is dropped. A signal under 2048
    // samples therefore gives 0.
    for (size_t off = 0; off + kN <= x.size(); off += kN / 2) {
        for (size_t i = 0; i < kN; ++i)
            a[i] =
                x[off + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / (kN - 1)));
        Fft(a);
        // Bin 0 is left out so that a constant offset doesn't pull the mean down.
        for (size_t k = 1; k < kN / 2; ++k) {
            const double p = std::norm(a[k]);
            weighted += p * static_cast<double>(k) * rate / kN;
            total += p;
        }
    }
    return total > 0.0 ? weighted / total : 0.0;
}

std::filesystem::path TempFile(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "audio";
    // Parameterized tests have slashes in their names, which would otherwise point into folders
    // that don't exist.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() /
           ("carsandbox_" + std::to_string(::getpid()) + "_" + name + suffix);
}

}  // namespace audiotest
