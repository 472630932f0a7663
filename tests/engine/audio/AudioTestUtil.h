#pragma once
// Measurements on rendered or captured audio, for the audio tests.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace audiotest {

// One channel of interleaved samples, frames [first, first + count).
std::vector<float> Channel(const engine::PcmData& pcm, int channel, size_t first = 0,
                           size_t count = static_cast<size_t>(-1));
double Rms(const std::vector<float>& x);
double Peak(const std::vector<float>& x);
// Frequency of the strongest spectral peak between lowHz and highHz (Hann-windowed DFT,
// refined to a tenth of a hertz around the coarse peak).
double DominantFrequency(const std::vector<float>& x, double rate, double lowHz, double highHz);
// Power-weighted mean frequency (Hann-windowed 2048-point spectra averaged over the signal):
// where the sound's energy sits, low (rumble, boom) to high (hiss, glass).
double SpectralCentroid(const std::vector<float>& x, double rate);
// A file in the temp folder named after the running test.
std::filesystem::path TempFile(const std::string& suffix);

}  // namespace audiotest
