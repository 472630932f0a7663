/*
 * A break request spawns a template, and the SoundFX it carries calls back into SoundApprove while
 * waking up. That call compares the newcomer with fxSounds, the shared list of sounds in play, and
 * either merges it, ducks its neighbours or refuses it. SoundFX reads SFXvolume once as it wakes,
 * so a new value reaches only sounds started later.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "game/audio/SoundFX.h"

namespace {
// Below this an effects or music volume counts as off.
constexpr float kSilent = 0.03f;
// A sound started this recently at (almost) the same spot takes a newcomer in.
constexpr float kMergeDistance = 0.75f;
constexpr float kMergeWindowS = 0.1f;
// Tested with <= before the count rises, so a sound that starts at 1 can reach 5.
constexpr int kMaxMerged = 4;
// Newcomers approved below this are not listed at all.
constexpr float kListThreshold = 0.06f;
}  // namespace

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("glassBreakTemplate", &SoundManager::glassBreakTemplate)
        .Field("stoneBreakTemplate", &SoundManager::stoneBreakTemplate)
        .Field("metalBreakTemplate", &SoundManager::metalBreakTemplate)
        .Field("woodBreakTemplate", &SoundManager::woodBreakTemplate)
        .Field("musSource", &SoundManager::musSource)
        .Field("SFXvolume", &SoundManager::SFXvolume)
        .Field("Musvolume", &SoundManager::Musvolume);
}

void SoundManager::Awake() {
    Instance.Claim(this);
}

void SoundManager::OnDestroy() {
    Instance.Release(this);
}

void SoundManager::SetNewSFXVolume(float newVol) {
    // Snapping to exactly 0 is what lets PlayBreakSound test for silence with ==.
    SFXvolume = newVol <= kSilent ? 0.0f : newVol;
}

void SoundManager::SetNewMusVolume(float newVol) {
    Musvolume = newVol <= kSilent ? 0.0f : newVol;
    engine::AudioSource* music = musSource.Get();
    if (!music) return;
    music->SetEnabled(newVol > kSilent);
    music->volume = Musvolume * 0.5f;
    // Started only when not already playing, so moving a volume slider does not restart the track.
    if (music->enabled() && !music->isPlaying()) music->Play();
}

void SoundManager::PlayGlassBreakSound(const engine::Vec3& pos) {
    PlayBreakSound(glassBreakTemplate, pos, "glass");
}
void SoundManager::PlayStoneBreakSound(const engine::Vec3& pos) {
    PlayBreakSound(stoneBreakTemplate, pos, "stone");
}
void SoundManager::PlayMetalBreakSound(const engine::Vec3& pos) {
    PlayBreakSound(metalBreakTemplate, pos, "metal");
}
void SoundManager::PlayWoodBreakSound(const engine::Vec3& pos) {
    PlayBreakSound(woodBreakTemplate, pos, "wood");
}

void SoundManager::PlayBreakSound(const engine::Ref<engine::Template>& tpl, const engine::Vec3& pos,
                                  const char* what) {
    // Checked before the flip, so muted requests do not disturb the alternation. The flag is
    // shared by all four materials: a stone break right after a glass one that played is skipped.
    if (SFXvolume == 0.0f) return;
    const bool was = playSound;
    playSound = !playSound;
    // Breaks come in bursts (every shard, every joint); every second request is plenty.
    if (was) return;
    if (!tpl) {
        engine::Log::Warning("SoundManager: no {} break sound template; the break is silent", what);
        return;
    }
    engine::Instantiate(tpl.Get(), pos, engine::Quat::Identity());
}

float SoundManager::SoundApprove(SoundFX& fresh) {
    // Must come first, as the loop below dereferences each entry unchecked.
    std::erase_if(fxSounds, [](const engine::Ref<SoundFX>& s) { return !s || s->IsDestroying(); });
    float addit = 1.0f;
    for (engine::Ref<SoundFX>& ref : fxSounds) {
        SoundFX& s = *ref;
        if (&s == &fresh || s.type != fresh.type) continue;
        const float d = engine::Vec3::Distance(s.position, fresh.position);
        const float reach = s.Radius() + fresh.Radius();
        if (d > reach) continue;
        // The older sound takes over whatever share the newcomer has left and moves halfway
        // towards it. The newcomer's share becomes 0, so it is neither listed nor played.
        if (d < kMergeDistance && s.TimePlayed() < kMergeWindowS &&
            s.instancesIncluded <= kMaxMerged) {
            ++s.instancesIncluded;
            s.Add(addit);
            s.Repos((s.position + fresh.position) * 0.5f);
            addit = 0.0f;
            ++merged_;
            break;
        }
        // At 6 m, with a reach of 30 and a weight of 1, duck is 0.2 to the power 0.6, about 0.38;
        // the neighbour loses that share and the newcomer falls from 1 to about 0.61. The extra
        // 0.01 makes every overlapping neighbour cost something, even one that has nearly
        // finished.
        const float duck = reach > 0.0f ? std::pow(d / reach * s.Weight(), 0.6f) : 0.0f;
        s.Add(-duck);
        addit = addit - duck - 0.01f;
    }
    // Neighbours ducked in the loop stay quieter even when the newcomer is refused here.
    if (addit < kListThreshold) return 0.0f;
    fxSounds.emplace_back(&fresh);
    return addit;
}

void SoundManager::RemoveFXSound(const SoundFX* fx) {
    std::erase_if(fxSounds, [fx](const engine::Ref<SoundFX>& s) { return s.Get() == fx; });
}

void SoundManager::ClearSounds() {
    // Destroys the objects directly, because RemoveMe would erase from fxSounds while this loop
    // walks it.
    for (engine::Ref<SoundFX>& s : fxSounds)
        if (s) engine::Object::Destroy(s->gameObject());
    fxSounds.clear();
}

ENGINE_REGISTER(SoundManager)
