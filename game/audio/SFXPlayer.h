#pragma once
// SFXPlayer: a positional one-shot player at the stored effects volume ("SFXVolume", percent),
// with a quick fade-out for sounds cut short.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SFXPlayer : public engine::Behaviour {
    ENGINE_TYPE(SFXPlayer, engine::Behaviour)

public:
    static constexpr const char* kVolumeKey = "SFXVolume";
    static constexpr int kDefaultVolumePercent = 45;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> _audioClip;
    float volume = 0.5f;

    void Awake() override;

    float GetVolume() const;
    void Play();
    void PlayOnce(engine::AudioClip* clip);
    void PlayOnce();
    void SmoothRemoveSFX();
    bool IsFading() const { return smoothRemoving.IsRunning(); }

private:
    engine::Routine FadeOut();
    engine::RoutineHandle smoothRemoving;
};
