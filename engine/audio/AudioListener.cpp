/*
 * Keeps the set of enabled listeners and passes the global volume and pause straight to the shared
 * mixer, so these two hold no state here.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}
ENGINE_REGISTER(AudioListener)

float AudioListener::volume() {
    return Audio::mixer().masterVolume;
}

void AudioListener::SetVolume(float v) {
    // Checked before the clamp because std::clamp lets NaN through: its comparisons with NaN are
    // false.
    if (!std::isfinite(v)) {
        Log::Error("AudioListener volume {} refused; it stays {}", v, volume());
        return;
    }
    Audio::mixer().masterVolume = std::clamp(v, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return Audio::mixer().paused;
}
void AudioListener::SetPause(bool paused) {
    Audio::mixer().paused = paused;
}

void AudioListener::OnEnable() {
    audio_registry::Add(audio_registry::Listeners(), this);
}
void AudioListener::OnDisable() {
    audio_registry::Remove(audio_registry::Listeners(), this);
}
void AudioListener::OnDestroy() {
    audio_registry::Remove(audio_registry::Listeners(), this);
}
AudioListener::~AudioListener() {
    audio_registry::Remove(audio_registry::Listeners(), this);
}

// Enabling appends to the list, so the back is the newest; when that one is disabled, hearing
// falls back to the one enabled before it.
AudioListener* AudioListener::Current() {
    auto& list = audio_registry::Listeners();
    return list.empty() ? nullptr : list.back();
}

}  // namespace engine
