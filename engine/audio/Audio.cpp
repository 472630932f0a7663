/*
 * Holds one mixer and one output backend in a single static state, and passes the mixer to the
 * backend on every update. Switching output replaces only the backend, so the mixer keeps its
 * voices. Outside Configure the backend is kept non-null, which lets the other methods use it
 * unchecked.
 */
#include "engine/audio/Audio.h"

#include <memory>

#include "engine/audio/mixer/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    Mixer mixer{Audio::kOutputRate};
    std::unique_ptr<AudioBackend> backend = MakeNullBackend();
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AudioBackendKind Audio::Configure(AudioBackendKind kind, const std::filesystem::path& path) {
    State& s = S();
    if (s.backend) s.backend->Close();
    // Destroyed before the new output opens, so the two never exist together.
    s.backend.reset();
    switch (kind) {
        case AudioBackendKind::OpenAL:
            s.backend = OpenOpenALBackend();
            break;
        case AudioBackendKind::Capture:
            if (path.empty())
                Log::Error("Audio capture needs a file name; audio runs silent");
            else
                s.backend = OpenCaptureBackend(path, kOutputRate);
            break;
        case AudioBackendKind::Null:
            break;
    }
    // An empty capture path, a failed open and the Null kind all arrive here with no backend.
    if (!s.backend) s.backend = MakeNullBackend();
    if (s.backend->kind() == AudioBackendKind::Capture)
        Log::Info("Audio captured to {}", path.string());
    return s.backend->kind();
}

AudioBackendKind Audio::backendKind() {
    return S().backend->kind();
}

Mixer& Audio::mixer() {
    return S().mixer;
}

void Audio::Update(double seconds) {
    State& s = S();
    s.backend->Update(s.mixer, seconds);
}

void Audio::Shutdown() {
    State& s = S();
    s.mixer.StopAll();
    s.backend->Close();
    s.backend = MakeNullBackend();
}

}  // namespace engine
