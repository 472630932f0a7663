#pragma once
// 16-bit PCM WAV files: the capture output writes what the game plays, tests read it back.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False, with a logged error, when the file cannot be created.
    bool Open(const std::filesystem::path& path, int rate, int channels);
    bool isOpen() const { return file_ != nullptr; }
    // Interleaved float frames, clamped to [-1, 1].
    void Write(const float* interleaved, size_t frames);
    // Brings the header's sizes up to date, so the file is valid even if the game never
    // closes it (a crash, a killed run).
    void Flush();
    void Close();
    size_t framesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int rate_ = 44100;
    int channels_ = 2;
    size_t frames_ = 0;
};

// Reads a 16-bit PCM WAV file into float samples. False, with a logged error, for a missing
// or malformed file or another sample format.
bool ReadWav(const std::filesystem::path& path, PcmData& out);

}  // namespace engine
