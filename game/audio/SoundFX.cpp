/*
 * Awake settles the volume, clip, position and start time, then Initialize asks SoundManager for
 * approval, schedules the removal and starts playback. While it plays, later sounds change its
 * level through Add and Repos, called from SoundApprove. RemoveMe ends it and takes it off the
 * manager's list.
 */
#include "game/audio/SoundFX.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"

void SoundFX::Reflect(engine::TypeBuilder<SoundFX>& t) {
    // A scene file's "type" key names the component's class, so the family is stored as
    // "soundType".
    t.Field("instancesIncluded", &SoundFX::instancesIncluded)
        .Field("soundType", &SoundFX::type)
        .Field("AS", &SoundFX::AS)
        .Field("randomClips", &SoundFX::randomClips);
}

void SoundFX::Awake() {
    SoundManager* manager = SoundManager::Instance.Get();
    lastMult = manager ? manager->SFXvolume : lastMult;
    if (type == 1) lastMult *= 0.6f;
    // Past this check lastMult is above 0.03, which Add needs because it divides by it.
    if (lastMult <= 0.03f) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!AS) AS = GetComponent<engine::AudioSource>();
    if (!AS) {
        engine::Log::Warning("SoundFX on '{}' has no audio source; it is removed",
                             gameObject()->name);
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!randomClips.empty()) {
        const int pick =
            engine::Random::Presentation().Range(0, static_cast<int>(randomClips.size()));
        // An empty slot leaves the source's own clip in place.
        if (engine::AudioClip* clip = randomClips[pick].Get()) AS->SetClip(clip);
    }
    // Start time, position and duration must be set before Initialize, since the approval compares
    // them between sounds.
    stTime = engine::Time::time();
    position = transform()->position();
    duration = AS->clip() ? AS->clip()->length() : 0.0f;
    if (!AS->clip()) {
        engine::Log::Warning("SoundFX on '{}' has no clip to play; it is removed",
                             gameObject()->name);
        engine::Object::Destroy(gameObject());
        return;
    }
    Initialize();
}

void SoundFX::Initialize() {
    SoundManager* manager = SoundManager::Instance.Get();
    const float approved = manager ? manager->SoundApprove(*this) : 1.0f;
    // A merged newcomer gets 0 and ends here too. One approved between 0.06 and 0.1 is already
    // listed; the next approval sweeps it out.
    if (approved < 0.1f) {
        if (manager) manager->CountDropped();
        engine::Object::Destroy(gameObject());
        return;
    }
    // Family 0 (the crunchy break sounds) is cut before its tail; the tails overlap badly.
    removal_ = StartCoroutine(RemoveAfter(type != 0 ? duration : duration * 0.85f));
    AS->volume = approved * lastMult;
    AS->Play();
}

engine::Routine SoundFX::RemoveAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    RemoveMe();
}

void SoundFX::Update() {
    if (!AS) return;
    // Slow motion lowers the pitch; a frozen game keeps the last pitch rather than a silent 0.
    const float scale = engine::Time::timeScale();
    if (scale > 0.05f) AS->pitch = scale;
}

float SoundFX::Radius() const {
    return AS ? AS->maxDistance : 0.0f;
}

float SoundFX::TimePlayed() const {
    return engine::Time::time() - stTime;
}

float SoundFX::Volume() const {
    return AS ? AS->volume : 0.0f;
}

// At full volume with half the time left this gives 0.5 cubed, 0.125. The early return covers
// finished sounds and keeps both divisions away from zero.
float SoundFX::Weight() const {
    const float now = engine::Time::time();
    if (duration <= 0.0f || stTime + duration < now || lastMult <= 0.0f) return 0.0f;
    const float left = (stTime + duration - now) / duration;
    return Volume() * left * left * left / lastMult;
}

void SoundFX::Add(float addit) {
    if (!AS) return;
    const float vol = AS->volume;
    // v is how far the combined share exceeds full volume. At volume 0.35 with lastMult 0.35,
    // adding 1 gives v = 1, a small boost to about 0.379 and 5 more on minDistance. Adding -0.3
    // gives v = 0 and a = 0, so the volume falls to 0.245.
    const float v = std::clamp(vol / lastMult + addit - 1.0f, 0.0f, 1.0f);
    const float c = std::clamp(addit, 0.0f, 5.0f);
    const float a = lastMult * std::pow(10.0f * v, 0.1f) * c * (1.0f - vol) / 10.0f;
    if (v > 0.0f) {
        AS->volume = lastMult + a;
        AS->minDistance += 5.0f * v;
    } else {
        AS->volume = vol + a + lastMult * addit;
    }
}

void SoundFX::SetVolume(float vol) {
    if (!AS) return;
    const float mult = lastMult <= 0.0f ? 1.0f : lastMult;
    // Scales the present level instead of replacing it, so ducking survives: 0.21 with lastMult
    // 0.35 becomes 0.42 for vol 0.7.
    AS->volume *= vol / mult;
}

void SoundFX::Repos(const engine::Vec3& pos) {
    // The approval measures from this copy and not from the transform, so both have to move
    // together.
    position = pos;
    transform()->SetPosition(pos);
}

void SoundFX::RemoveMe() {
    // Muted first, so nothing more is heard if the object outlives this call for a moment.
    if (AS) AS->mute = true;
    if (SoundManager* manager = SoundManager::Instance.Get()) manager->RemoveFXSound(this);
    engine::Object::Destroy(gameObject());
}

ENGINE_REGISTER(SoundFX)
