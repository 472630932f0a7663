/*
 * Plays clips through one AudioSource that Awake finds or creates. The volume is worked out again
 * from the stored preference at every start and every fade frame, so a changed setting needs no
 * notification.
 */
#include "game/audio/SFXPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

void SFXPlayer::Reflect(engine::TypeBuilder<SFXPlayer>& t) {
    t.Field("audioSource", &SFXPlayer::audioSource)
        .Field("_audioClip", &SFXPlayer::_audioClip)
        .Field("volume", &SFXPlayer::volume);
}

void SFXPlayer::Awake() {
    // A source assigned in the scene comes first, then one on the same object; only a newly
    // created one gets the settings below.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        source->spatialBlend = 1.0f;
        source->minDistance = 2.0f;
        source->maxDistance = 15.0f;
        audioSource = source;
    }
    audioSource->volume = GetVolume();
}

float SFXPlayer::GetVolume() const {
    // The stored percentage and this player's own volume multiply: 45 with a volume of 0.5 gives
    // 0.225.
    const float stored =
        static_cast<float>(engine::Prefs::GetInt(kVolumeKey, kDefaultVolumePercent)) / 100.0f;
    return std::clamp(stored * volume, 0.0f, 1.0f);
}

void SFXPlayer::Play() {
    if (!audioSource) return;
    audioSource->volume = GetVolume();
    // A clip already on the source wins over _audioClip.
    if (!audioSource->clip()) audioSource->SetClip(_audioClip.Get());
    if (!audioSource->clip()) {
        engine::Log::Warning("SFXPlayer on '{}' has no clip to play", gameObject()->name);
        return;
    }
    audioSource->Play();
}

void SFXPlayer::PlayOnce(engine::AudioClip* clip) {
    if (!audioSource) return;
    if (!clip) {
        engine::Log::Warning("SFXPlayer on '{}': no clip to play once", gameObject()->name);
        return;
    }
    audioSource->PlayOneShot(clip, GetVolume());
}

void SFXPlayer::PlayOnce() {
    PlayOnce(_audioClip.Get());
}

void SFXPlayer::SmoothRemoveSFX() {
    // A second request during a fade is ignored, so two fades never fight over the volume.
    if (smoothRemoving.IsRunning() || !audioSource) return;
    smoothRemoving = StartCoroutine(FadeOut());
}

engine::Routine SFXPlayer::FadeOut() {
    float mult = 1.0f;
    // The factor drops by 3 per second, reaching the stop level after about a third of a second.
    // The loop also ends if the source disappears meanwhile.
    while (audioSource) {
        mult = std::clamp(mult - 3.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        audioSource->volume = GetVolume() * mult;
        if (mult <= 0.02f) {
            audioSource->Stop();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

ENGINE_REGISTER(SFXPlayer)
