#pragma once
// SoundFX: a short-lived positional sound (a break, an impact) that asks the scene's
// SoundManager for room before it plays. Sounds of one family close to each other are merged
// into one louder sound or duck each other, and a faint newcomer is dropped, so a pile-up of
// breaking props stays a crash and not a wall of noise.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundFX : public engine::Behaviour {
    ENGINE_TYPE(SoundFX, engine::Behaviour)

public:
    uint8_t instancesIncluded = 1;  // sounds merged into this one
    uint8_t type = 0;               // family; only sounds of one family interact
    engine::Ref<engine::AudioSource> AS;
    std::vector<engine::Ref<engine::AudioClip>> randomClips;
    engine::Vec3 position;
    float stTime = 0.0f;    // scaled seconds
    float duration = 0.0f;  // clip length
    float lastMult = 0.5f;  // the manager's effects volume (x 0.6 for family 1)

    void Awake() override;
    void Update() override;

    // Asks the manager for room; plays at the approved volume or removes itself.
    void Initialize();

    float Radius() const;
    float TimePlayed() const;
    // How much of the sound is left, by volume and by the cube of the time remaining.
    float Weight() const;
    float Volume() const;
    // Louder for a merged newcomer (positive), quieter when another sound ducks it (negative).
    void Add(float addit);
    void SetVolume(float vol);
    void Repos(const engine::Vec3& pos);
    void RemoveMe();

private:
    engine::Routine RemoveAfter(float seconds);
    engine::RoutineHandle removal_;
};
