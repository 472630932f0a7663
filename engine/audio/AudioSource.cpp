/*
 * Plays clips by holding mixer voice ids: voice_ for the source's own clip and an entry in
 * oneShots_ for each overlaid sound. The controls act on those ids at once, while SyncToMixer
 * later pushes the current fields to the live voices and drops ids the mixer no longer knows. An
 * id can therefore outlast its voice until the next sync, which is why time() and SetTime() ask
 * Exists first. Enabling registers the source; disabling or destroying it removes it and stops its
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    // The clip goes through SetClip so that a change made by reflection also stops the old voice;
    // the plain fields need no setter because SyncToMixer rereads them.
    t.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}
ENGINE_REGISTER(AudioSource)

namespace {
const std::string& OwnerName(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->name : s.name;
}
}  // namespace

AudioSource::AudioSource() = default;
// The registry holds raw pointers, so the source must leave it before its memory goes. Repeating
// this after OnDisable or OnDestroy does no harm: Remove ignores a missing item and StopVoices has
// already cleared its ids.
AudioSource::~AudioSource() {
    audio_registry::Remove(audio_registry::Sources(), this);
    StopVoices();
}

void AudioSource::SetClip(AudioClip* newClip) {
    // Setting the same clip again must not cut off the sound. A real change stops the main voice
    // but lets one-shots play on.
    if (newClip == clip_.Get()) return;
    clip_ = newClip;
    if (voice_) Audio::mixer().Stop(voice_);
    voice_ = 0;
    startTime_ = 0.0f;
}

// volumeScale is 1 for the main voice and the one-shot's own scale otherwise: volume 0.5 with
// scale 0.5 gives 0.25.
VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.volume = volume * volumeScale;
    p.pitch = pitch;
    p.loop = loop;
    p.mute = mute;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    if (Transform* t = transform()) p.position = t->position();
    return p;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('{}')", OwnerName(*this));
        return;
    }
    Mixer& mixer = Audio::mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    // The stored start time is cleared as it is taken, so it serves one Play and the next begins
    // at zero.
    const float start = startTime_;
    startTime_ = 0.0f;
    if (AudioClip* c = clip_.Get()) voice_ = mixer.Start(c->data(), Params(1.0f), start);
}

// Leaves startTime_ alone, unlike Stop, so a time set while stopped survives disabling and
// enabling the source.
void AudioSource::StopVoices() {
    Mixer& mixer = Audio::mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    startTime_ = 0.0f;
}

void AudioSource::Pause() {
    Mixer& mixer = Audio::mixer();
    mixer.SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) mixer.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    Mixer& mixer = Audio::mixer();
    mixer.SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) mixer.SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::mixer().IsPlaying(voice_);
}

float AudioSource::time() const {
    const Mixer& mixer = Audio::mixer();
    if (voice_ && mixer.Exists(voice_)) return static_cast<float>(mixer.Time(voice_));
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("AudioSource '{}': time {} refused", OwnerName(*this), seconds);
        return;
    }
    Mixer& mixer = Audio::mixer();
    if (voice_ && mixer.Exists(voice_)) {
        mixer.SetTime(voice_, seconds);
    } else {
        // With no live voice the time is kept for the next Play, limited to the clip: 3 s on a 2.5
        // s clip becomes 2.5, and without a clip it becomes 0.
        const float length = clip_ ? clip_->length() : 0.0f;
        startTime_ = std::clamp(seconds, 0.0f, length);
    }
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("PlayOneShot on '{}' was given no clip", OwnerName(*this));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('{}')", OwnerName(*this));
        return;
    }
    VoiceParams p = Params(volumeScale);
    // The loop field belongs to the main clip; a looping one-shot would not run out by itself.
    p.loop = false;
    if (const VoiceId id = Audio::mixer().Start(oneShotClip->data(), p))
        oneShots_.push_back({id, volumeScale});
}

void AudioSource::PlayClipAtPoint(AudioClip* pointClip, const Vec3& position, float pointVolume) {
    if (!pointClip) {
        Log::Warning("PlayClipAtPoint was given no clip");
        return;
    }
    if (!Runtime::Current()) {
        Log::Error("PlayClipAtPoint needs a running game; '{}' not played", pointClip->name);
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(pointClip);
    source->spatialBlend = 1.0f;
    // The fields are set before Play because Play copies them into the voice's starting
    // parameters. For the removal below, a 2 s clip at time scale 0.5 gets a delay of 1 scaled
    // second, which lasts 2 real ones.
    source->volume = pointVolume;
    source->Play();
    // The clip plays in real time while Destroy counts scaled time.
    Object::Destroy(go, pointClip->length() * std::max(Time::timeScale(), 0.01f));
}

void AudioSource::OnEnable() {
    audio_registry::Add(audio_registry::Sources(), this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    audio_registry::Remove(audio_registry::Sources(), this);
    StopVoices();
}

void AudioSource::OnDestroy() {
    audio_registry::Remove(audio_registry::Sources(), this);
    StopVoices();
}

void AudioSource::SyncToMixer() {
    Mixer& mixer = Audio::mixer();
    // Ended voices are dropped first, so the loop below updates just the ids the mixer still
    // knows.
    if (voice_ && !mixer.Exists(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.Exists(s.voice); });
    bool refused = voice_ && !mixer.SetParams(voice_, Params(1.0f));
    for (const OneShot& s : oneShots_) {
        VoiceParams p = Params(s.volumeScale);
        p.loop = false;
        // The call sits on the right of |=, so it runs for each one-shot even after an earlier
        // refusal.
        refused |= !mixer.SetParams(s.voice, p);
    }
    if (refused && !reportedBadValues_) {
        Log::Error(
            "AudioSource '{}': volume, pitch, spatialBlend or position is not a number; "
            "it keeps its last good values",
            OwnerName(*this));
    }
    reportedBadValues_ = refused;
}

}  // namespace engine
