#pragma once
// The audio layer's entry point: which output is in use and the one mixer that every
// source plays through. The host picks the output once at start-up:
//   window host            Audio::Configure(AudioBackendKind::OpenAL)
//   --headless             Audio::Configure(AudioBackendKind::Null)   (the default)
//   --audio-capture FILE   Audio::Configure(AudioBackendKind::Capture, FILE)
// and the AudioModule (registered with the runtime) advances it every frame.
#include <filesystem>

#include "engine/audio/backend/AudioBackend.h"

namespace engine {

class Mixer;

class Audio {
public:
    static constexpr int kOutputRate = 44100;

    // Switches output. Falls back to Null, with a logged message, when the device or the
    // file cannot be opened; returns the kind actually in use. Voices keep playing across
    // the switch. Capture needs a path.
    static AudioBackendKind Configure(AudioBackendKind kind,
                                      const std::filesystem::path& path = {});
    static AudioBackendKind backendKind();

    static Mixer& mixer();
    // `seconds` of audio pass (unscaled frame time: audio is not slowed by the time scale).
    static void Update(double seconds);
    // Stops every voice and closes the output (finishing a capture file); the next use
    // starts again on the null output.
    static void Shutdown();
};

}  // namespace engine
