#pragma once
// GlobalVolumeManager: silences the game for several independent reasons (an ad, the pause
// menu, lost focus, the player's choice, the fake loading screen). The first reason remembers
// the audible volume; the sound comes back only when the last reason is cleared. A reason is
// a flag, not a count: muting twice for ads and unmuting once brings the sound back.
class GlobalVolumeManager {
public:
    GlobalVolumeManager() = delete;

    static constexpr const char* MUTECODE = "MuteS";

    static inline bool AdMuted = false;
    static inline bool PauseMuted = false;
    static inline bool FocusMuted = false;
    static inline bool PlayerMuted = false;
    static inline bool FakeLoading = false;
    static inline bool RaceFinishMuted = false;  // from a race's finish to leaving its results
    // Listener volume brought back when the last reason is cleared.
    static inline float volumeWasMute = 0.4f;

    static bool IsMutedAnyType();

    static void MuteSoundAd();
    static void MuteSoundPause();
    static void MuteSoundFocus();
    static void MuteSoundPlayer();
    static void MuteSoundFakeLoading();
    static void MuteSoundRaceFinish();
    static void UnMuteSoundAd();
    static void UnMuteSoundPause();
    static void UnMuteSoundFocus();
    static void UnMuteSoundPlayer();
    static void UnMuteSoundFakeLoading();
    static void UnMuteSoundRaceFinish();

    static void SaveMuteVol();
    static void UpdateMuteState();
    // While muted only the volume to bring back changes.
    static void SetNewVolume(float newVol);

    // Back to process start (tests).
    static void Reset();

private:
    static void Mute(bool& reason);
    static void UnMute(bool& reason);
};
