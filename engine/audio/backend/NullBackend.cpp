/*
 * Supplies the silent output, which just advances the mixer's voices by the given time, and the
 * names of the output kinds.
 */
#include "engine/audio/backend/AudioBackend.h"
#include "engine/audio/mixer/Mixer.h"

namespace engine {
namespace {
class NullBackend final : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Null; }
    void Update(Mixer& mixer, double seconds) override { mixer.Advance(seconds); }
};
}  // namespace

const char* ToString(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Null:
            return "null";
        case AudioBackendKind::OpenAL:
            return "openal";
        case AudioBackendKind::Capture:
            return "capture";
    }
    // Reached when the value matches none of the enumerators, for example after a cast from an
    // integer.
    return "?";
}

std::unique_ptr<AudioBackend> MakeNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace engine
