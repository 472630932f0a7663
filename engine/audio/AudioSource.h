#pragma once
// AudioSource: plays clips from a game object. Designer fields are plain members and take
// effect every frame (the AudioModule copies them, with the object's position, to the
// mixer after LateUpdate); Play/Stop/Pause take effect at once, so isPlaying() and time()
// are right straight after the call.
#include <vector>

#include "engine/audio/mixer/Voice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
    ENGINE_TYPE(AudioSource, Behaviour)
    AudioSource();
    ~AudioSource() override;

    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; negative plays backwards
    bool loop = false;
    bool playOnAwake = true;     // plays whenever the source is enabled
    float spatialBlend = 0.0f;   // 0: 2D, 1: fully positional
    float minDistance = 1.0f;    // full volume within this distance
    float maxDistance = 500.0f;  // quieter up to this distance, no quieter beyond
    bool mute = false;

    AudioClip* clip() const { return clip_.Get(); }
    // Changing the clip stops what is playing.
    void SetClip(AudioClip* clip);

    // Plays the clip from the start (or from a time set while stopped). Refused, with a
    // warning, on a disabled source.
    void Play();
    // Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // The clip is playing (not paused, not stopped, not run out). One-shots do not count.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    // Plays `clip` once over whatever plays, at volume * volumeScale; follows the source.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Plays `clip` once at a world position from a temporary object that removes itself
    // when the clip has played.
    static void PlayClipAtPoint(AudioClip* clip, const Vec3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by AudioModule ---
    // Copies fields and position to the mixer and forgets one-shots that have ended.
    void SyncToMixer();
    VoiceId voice() const { return voice_; }

private:
    VoiceParams Params(float volumeScale) const;
    void StopVoices();

    Ref<AudioClip> clip_;
    VoiceId voice_ = 0;
    float startTime_ = 0.0f;  // time set while stopped, used by the next Play
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
    bool reportedBadValues_ = false;  // logged once until the values are good again
};

}  // namespace engine
