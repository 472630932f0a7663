#pragma once
// Where the mix goes. Every output moves the mixer's voices on by exactly the time it is
// given, so play state (isPlaying, time) is the same whichever output runs:
//   Null     nothing is heard (headless runs, tests)
//   Capture  the mix is written to a 16-bit stereo WAV file
//   OpenAL   the sound device, through OpenAL Soft (windowed hosts)
#include <filesystem>
#include <memory>

namespace engine {

class Mixer;

enum class AudioBackendKind { Null, OpenAL, Capture };
const char* ToString(AudioBackendKind kind);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;
    // `seconds` of audio pass: hear (or write) the mixer's voices and advance them.
    virtual void Update(Mixer& mixer, double seconds) = 0;
    // Finishes output (closes the capture file); the backend is not used again.
    virtual void Close() {}
};

std::unique_ptr<AudioBackend> MakeNullBackend();
// Null (with a logged error) when the file cannot be written.
std::unique_ptr<AudioBackend> OpenCaptureBackend(const std::filesystem::path& path, int rate);
// Null (with a logged warning) when there is no sound device.
std::unique_ptr<AudioBackend> OpenOpenALBackend();

}  // namespace engine
