/*
 * Merges six mute flags into one listener state. The public calls pass their flag by reference to
 * Mute or UnMute, which ignore a repeat, change the flag and let UpdateMuteState apply the result
 * to the listener's volume and pause.
 */
#include "game/services/GlobalVolumeManager.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

bool GlobalVolumeManager::IsMutedAnyType() {
    return AdMuted || PauseMuted || FocusMuted || PlayerMuted || FakeLoading || RaceFinishMuted;
}

void GlobalVolumeManager::Mute(bool& reason) {
    if (reason) return;
    // Must come before the flag is set: SaveMuteVol records the volume just while no reason is
    // active, and UpdateMuteState then sets it to zero.
    SaveMuteVol();
    reason = true;
    UpdateMuteState();
}

void GlobalVolumeManager::UnMute(bool& reason) {
    if (!reason) return;
    reason = false;
    UpdateMuteState();
}

void GlobalVolumeManager::MuteSoundAd() {
    Mute(AdMuted);
}
void GlobalVolumeManager::MuteSoundPause() {
    Mute(PauseMuted);
}
void GlobalVolumeManager::MuteSoundFocus() {
    Mute(FocusMuted);
}
void GlobalVolumeManager::MuteSoundPlayer() {
    Mute(PlayerMuted);
}
void GlobalVolumeManager::MuteSoundFakeLoading() {
    Mute(FakeLoading);
}
void GlobalVolumeManager::MuteSoundRaceFinish() {
    Mute(RaceFinishMuted);
}
void GlobalVolumeManager::UnMuteSoundAd() {
    UnMute(AdMuted);
}
void GlobalVolumeManager::UnMuteSoundPause() {
    UnMute(PauseMuted);
}
void GlobalVolumeManager::UnMuteSoundFocus() {
    UnMute(FocusMuted);
}
void GlobalVolumeManager::UnMuteSoundPlayer() {
    UnMute(PlayerMuted);
}
void GlobalVolumeManager::UnMuteSoundFakeLoading() {
    UnMute(FakeLoading);
}

void GlobalVolumeManager::UnMuteSoundRaceFinish() {
    UnMute(RaceFinishMuted);
}

void GlobalVolumeManager::SaveMuteVol() {
    const float volume = engine::AudioListener::volume();
    // A volume of zero is not recorded, so the earlier value remains the one to restore.
    if (!IsMutedAnyType() && volume > 0.0f) volumeWasMute = volume;
    // Exactly 1 is replaced: muting at 1.0 comes back at 0.4, while 0.8 comes back as 0.8.
    if (volumeWasMute == 1.0f) volumeWasMute = 0.4f;
}

void GlobalVolumeManager::UpdateMuteState() {
    if (IsMutedAnyType()) {
        engine::AudioListener::SetVolume(0.0f);
        engine::AudioListener::SetPause(true);
    } else {
        engine::AudioListener::SetVolume(volumeWasMute);
        engine::AudioListener::SetPause(false);
    }
}

void GlobalVolumeManager::SetNewVolume(float newVol) {
    if (!std::isfinite(newVol)) {
        engine::Log::Warning("SetNewVol: refused {}", newVol);
        return;
    }
    if (IsMutedAnyType())
        volumeWasMute = newVol;
    else
        engine::AudioListener::SetVolume(newVol);
    // Logs the listener's volume rather than newVol, so a change made while muted does not show
    // here.
    engine::Log::Info("SetNewVol:{}", static_cast<int>(engine::AudioListener::volume() * 100.0f));
}

void GlobalVolumeManager::Reset() {
    AdMuted = PauseMuted = FocusMuted = PlayerMuted = FakeLoading = RaceFinishMuted = false;
    volumeWasMute = 0.4f;
}
