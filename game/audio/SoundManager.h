#pragma once
// SoundManager: the scene's shared sound effects: break sounds spawned from templates, the
// crowd control of short-lived sounds (SoundFX), and the music source.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine
class SoundFX;

class SoundManager : public engine::Behaviour {
    ENGINE_TYPE(SoundManager, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<SoundManager, Vexa::InstanceRule::KeepLast> Instance;

    std::vector<engine::Ref<SoundFX>> fxSounds;
    engine::Ref<engine::Template> glassBreakTemplate;
    engine::Ref<engine::Template> stoneBreakTemplate;
    engine::Ref<engine::Template> metalBreakTemplate;
    engine::Ref<engine::Template> woodBreakTemplate;
    engine::Ref<engine::AudioSource> musSource;
    float SFXvolume = 0.35f;
    float Musvolume = 0.1f;
    bool playSound = false;  // flips on every break request; every second one plays

    void Awake() override;
    void OnDestroy() override;

    void SetNewSFXVolume(float newVol);
    void SetNewMusVolume(float newVol);

    void PlayGlassBreakSound(const engine::Vec3& pos);
    void PlayStoneBreakSound(const engine::Vec3& pos);
    void PlayMetalBreakSound(const engine::Vec3& pos);
    void PlayWoodBreakSound(const engine::Vec3& pos);

    // The share of its volume a new sound may play at (0: not listed); merges it into a sound
    // just started at the same spot, or ducks the neighbours it overlaps.
    float SoundApprove(SoundFX& fresh);
    void RemoveFXSound(const SoundFX* fx);
    void ClearSounds();

    // Sounds the approval merged away and sounds it refused, for the run report.
    int merged() const { return merged_; }
    int dropped() const { return dropped_; }
    void CountDropped() { ++dropped_; }

private:
    void PlayBreakSound(const engine::Ref<engine::Template>& tpl, const engine::Vec3& pos,
                        const char* what);
    int merged_ = 0;
    int dropped_ = 0;
};
