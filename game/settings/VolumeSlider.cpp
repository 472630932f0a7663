/*
 * Shows the master volume on a slider and passes a new volume on to GlobalVolumeManager. While any
 * mute reason holds, the value shown is volumeWasMute instead of the listener's volume.
 */
#include "game/settings/VolumeSlider.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Slider.h"
#include "game/services/GlobalVolumeManager.h"

void VolumeSlider::Reflect(engine::TypeBuilder<VolumeSlider>& t) {
    t.Field("slider", &VolumeSlider::slider).Method("SetNewVolume", &VolumeSlider::SetNewVolume);
}

float VolumeSlider::AudibleVolume() {
    return GlobalVolumeManager::IsMutedAnyType() ? GlobalVolumeManager::volumeWasMute
                                                 : engine::AudioListener::volume();
}

void VolumeSlider::OnEnable() {
    if (!slider) slider = GetComponent<engine::Slider>();
    // Set without notifying, so showing the volume does not count as the player changing it.
    if (slider) slider->SetValueWithoutNotify(AudibleVolume());
}

void VolumeSlider::SetNewVolume(float volume) {
    GlobalVolumeManager::SetNewVolume(volume);
}

ENGINE_REGISTER(VolumeSlider)
