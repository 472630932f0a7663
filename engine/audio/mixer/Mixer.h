#pragma once
// The software mixer: the table of voices, the listener, and the code that advances play
// heads and renders interleaved stereo float frames. The same stepping serves both
// Advance (time passes, nothing is heard: the null output) and Render (the capture output),
// so play state is identical whichever output runs.
#include <map>
#include <memory>

#include "engine/audio/mixer/Spatial.h"
#include "engine/audio/mixer/Voice.h"

namespace engine {

class Mixer {
public:
    explicit Mixer(int outputRate = 44100);

    int outputRate() const { return outputRate_; }

    // A new voice playing `clip` from `startSeconds`; 0 when there is nothing to play.
    VoiceId Start(std::shared_ptr<const PcmData> clip, const VoiceParams& params,
                  double startSeconds = 0.0);
    void Stop(VoiceId id);
    void StopAll();

    // A voice exists from Start until it is stopped or a non-looping voice runs off its end.
    bool Exists(VoiceId id) const { return voices_.contains(id); }
    // Exists and is not paused.
    bool IsPlaying(VoiceId id) const;
    void SetPaused(VoiceId id, bool paused);
    // False (and nothing changes) for a missing voice or values that are not finite.
    bool SetParams(VoiceId id, const VoiceParams& params);
    // Seconds into the clip; 0 for a voice that does not exist.
    double Time(VoiceId id) const;
    void SetTime(VoiceId id, double seconds);
    const Voice* Find(VoiceId id) const;
    const std::map<VoiceId, Voice>& voices() const { return voices_; }

    ListenerPose listener;
    float masterVolume = 1.0f;
    bool paused = false;          // everything holds and nothing is heard
    bool listenerPresent = true;  // without a listener nothing is heard, but time passes

    // Where and how far away `voice` is heard from the listener.
    SpatialGains GainsFor(const Voice& voice) const;
    // The voice's own level: volume, 0 when muted or held at pitch 0.
    static float LevelOf(const Voice& voice);
    // What multiplies every voice: master volume, 0 without a listener or while paused.
    float OutputLevel() const;

    // Moves every voice on by `seconds`, ending non-looping voices that run out.
    void Advance(double seconds);
    // Mixes `frames` stereo frames into `out` (overwritten, 2 * frames floats) and advances
    // by the same time.
    void Render(float* out, int frames);

private:
    // Steps one voice by `frames` output frames; mixes into `out` when it is not null.
    // Returns false when the voice ran out.
    bool Step(Voice& v, float* out, int frames);

    int outputRate_;
    VoiceId nextId_ = 1;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
