#pragma once
// Decoded sound: interleaved float samples at a fixed rate. A clip shares its samples with
// everything that plays them, so a voice keeps sounding even if its clip is replaced.
#include <vector>

namespace engine {

struct PcmData {
    std::vector<float> samples;  // frames * channels, interleaved
    int frequency = 44100;       // frames per second
    int channels = 1;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const {
        return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0;
    }
};

}  // namespace engine
