/*
 * Holds both lists as function-local statics, built on first call, so static initialisation order
 * does not matter.
 */
#include "engine/audio/AudioRegistry.h"

namespace engine::audio_registry {

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace engine::audio_registry
