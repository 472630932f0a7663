#pragma once
// VolumeSlider: the settings' master volume. Under the pause menu the game is muted, so a new
// volume is the one the sound comes back at.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

class VolumeSlider : public engine::Behaviour {
    ENGINE_TYPE(VolumeSlider, engine::Behaviour)

public:
    engine::Ref<engine::Slider> slider;

    void OnEnable() override;
    void SetNewVolume(float volume);
    // The volume the player hears, or will hear once the mute reasons are gone.
    static float AudibleVolume();
};
