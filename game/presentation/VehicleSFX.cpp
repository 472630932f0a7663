/*
 * Plays the body and wheel sounds of the vehicle found in the parents. SetUp subscribes to the
 * vehicle's collision events and fills UpdateAction according to which audio sources are usable,
 * and Update and FixedUpdate do nothing before that. Contact callbacks only choose a friction
 * loop, start it and stamp its time; the per-frame update then sets its pitch and volume and stops
 * it. Tyre loops are kept per ground type and friction loops per clip, with new sources made on
 * first need. Hits and suspension knocks share PlayOneShot, while glass shards play at a point in
 * the world.
 */
#include "game/presentation/VehicleSFX.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/presentation/VehicleSoundReport.h"
#include "game/vehicle/GroundConfig.h"
#include "game/vehicle/GroundType.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::AudioSource;
using engine::Mathf;

// Source, Slip and WheelsCount are left out because UpdateTyres and SetUp fill them while the game
// runs.
void GroundSound::Reflect(engine::RecordBuilder<GroundSound>& r) {
    r.Field("GroundType", &GroundSound::GroundType)
        .Field("IdleGroundClip", &GroundSound::IdleGroundClip)
        .Field("SlipGroundClip", &GroundSound::SlipGroundClip);
}

void VehicleSFX::Reflect(engine::TypeBuilder<VehicleSFX>& t) {
    t.Field("LowSuspensionForce", &VehicleSFX::LowSuspensionForce)
        .Field("LowSuspensionClip", &VehicleSFX::LowSuspensionClip)
        .Field("MediumSuspensionForce", &VehicleSFX::MediumSuspensionForce)
        .Field("MediumSuspensionClip", &VehicleSFX::MediumSuspensionClip)
        .Field("HighSuspensionForce", &VehicleSFX::HighSuspensionForce)
        .Field("HighSuspensionClip", &VehicleSFX::HighSuspensionClip)
        .Field("MinTimeBetweenSuspensionSounds", &VehicleSFX::MinTimeBetweenSuspensionSounds)
        .Field("WheelsEffectSourceRef", &VehicleSFX::WheelsEffectSourceRef)
        .Field("GroundSounds", &VehicleSFX::GroundSounds)
        .Field("MinTimeBetweenCollisions", &VehicleSFX::MinTimeBetweenCollisions)
        .Field("DefaultMagnitudeDivider", &VehicleSFX::DefaultMagnitudeDivider)
        .Field("DefaultCollisionClip", &VehicleSFX::DefaultCollisionClip)
        .Field("CollisionEvents", &VehicleSFX::CollisionEvents)
        .Field("FrictionEffectSourceRef", &VehicleSFX::FrictionEffectSourceRef)
        .Field("PlayFrictionTime", &VehicleSFX::PlayFrictionTime)
        .Field("DefaultFrictionClip", &VehicleSFX::DefaultFrictionClip)
        .Field("FrictionEvents", &VehicleSFX::FrictionEvents)
        .Field("EasyShardsClip", &VehicleSFX::EasyShardsClip)
        .Field("MediumShardsClip", &VehicleSFX::MediumShardsClip)
        .Field("HardShardsClip", &VehicleSFX::HardShardsClip)
        .Field("OtherEffectsSource", &VehicleSFX::OtherEffectsSource);
}

// A found vehicle is cached; a failed lookup is tried again on the next call. PlayOneShot and
// OnDestroy read vehicle_ directly and so never start a search.
VehicleController* VehicleSFX::Vehicle() {
    if (!vehicle_) vehicle_ = GetComponentInParent<VehicleController>(true);
    return vehicle_.Get();
}

bool VehicleSFX::Usable(AudioSource* source) {
    return source && source->enabled() && source->gameObject()->activeInHierarchy();
}

void VehicleSFX::Start() {
    if (setUp_) return;
    // Set before SetUp runs, so a second Start cannot subscribe the same handlers twice.
    setUp_ = true;
    SetUp();
}

// Each group of sounds is hooked up only if its source is usable at this moment. Start runs this
// once, so a source enabled later does not bring its group to life.
bool VehicleSFX::SetUp() {
    if (!Vehicle()) {
        engine::Log::Error("[{}] VehicleSFX without VehicleController in parent",
                           gameObject()->name);
        SetEnabled(false);
        return false;
    }
    VehicleSoundReport::Open();
    // Passing `this` as owner is what lets OnDestroy take the handler off again.
    if (Usable(OtherEffectsSource.Get()))
        Vehicle()->CollisionAction.Add(
            [this](VehicleController* v, const engine::Collision& c) { PlayCollisionSound(v, c); },
            this);
    if (AudioSource* wheels = WheelsEffectSourceRef.Get(); Usable(wheels)) {
        wheels->volume = 0.0f;
        if (engine::AudioClip* clip = wheels->clip()) {
            // If the reference source already holds the idle clip of a listed ground, that ground
            // adopts it and UpdateTyres makes no second source for it. The first match wins. The
            // map holds a copy of the record, and it is this copy whose slip and wheel count
            // change each frame.
            for (GroundSound& g : GroundSounds) {
                if (g.IdleGroundClip.Get() != clip) continue;
                g.Source = wheels;
                wheelSounds_[g.GroundType] = g;
                break;
            }
        } else {
            wheels->Stop();
        }
        UpdateAction.Add([this] { UpdateTyres(); }, this);
    }
    if (AudioSource* friction = FrictionEffectSourceRef.Get(); Usable(friction)) {
        // The reference source is filed under its own clip, so a contact that chooses this clip
        // reuses it instead of adding another source.
        frictionSounds_[friction->clip()] = {friction, engine::Time::time()};
        friction->Stop();
        // Added after the tyre update, so tyres are handled first in a frame when both are
        // present.
        UpdateAction.Add([this] { UpdateFriction(); }, this);
        Vehicle()->CollisionStayAction.Add(
            [this](VehicleController* v, const engine::Collision& c) {
                PlayCollisionStayAction(v, c);
            },
            this);
    }
    return true;
}

void VehicleSFX::Update() {
    if (setUp_) UpdateAction.Invoke();
}

void VehicleSFX::OnDestroy() {
    // The handlers capture `this`, so they must leave the vehicle's events before this component
    // is gone. Loops are stopped too, since their sources sit on the reference source's object and
    // not necessarily on this one.
    if (VehicleController* v = vehicle_.Get()) {
        v->CollisionAction.RemoveOwner(this);
        v->CollisionStayAction.RemoveOwner(this);
    }
    for (auto& [type, g] : wheelSounds_)
        if (g.Source) g.Source->Stop();
    for (auto& [clip, f] : frictionSounds_)
        if (f.Source) f.Source->Stop();
}

// A null clip does nothing at all, not even raise the event, so callers may pass on whatever clip
// they chose. With a clip, OnPlayOneShot is raised even when the source is not usable.
void VehicleSFX::PlayOneShot(engine::AudioClip* clip, float volume) {
    if (!clip) return;
    if (VehicleController* v = vehicle_.Get(); v && v->IsPlayerVehicle)
        VehicleSoundReport::OneShot(clip->name, engine::Time::time(), volume);
    if (AudioSource* source = OtherEffectsSource.Get(); Usable(source))
        source->PlayOneShot(clip, volume);
    OnPlayOneShot.Invoke(clip, volume);
}

namespace {

// Gives -1 when the contact has no collider to take a layer from.
int LayerOf(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider();
    return other ? other->gameObject()->layer() : -1;
}

}  // namespace

void VehicleSFX::PlayCollisionSound(VehicleController* vehicle,
                                    const engine::Collision& collision) {
    // Reported ahead of the filters below, so hits that are out of sight or too soon after another
    // still count.
    if (vehicle && vehicle->IsPlayerVehicle) VehicleSoundReport::Collision(engine::Time::time());
    if (!vehicle || !vehicle->VehicleIsVisible()) return;
    const float now = engine::Time::time();
    // Only a hit that gets past this test moves the stamp. A steady stream of contacts therefore
    // still sounds about every 0.1 s by default, rather than being held off for as long as it
    // lasts.
    if (now - lastCollisionTime_ < MinTimeBetweenCollisions) return;
    lastCollisionTime_ = now;

    float magnitude = collision.relativeVelocity().Magnitude();
    // Against another rigidbody the strength is the difference of the two velocities: 20 m/s
    // behind a car doing 15 the same way counts as 5. Without one, or if the vehicle has no body,
    // the contact's own relative velocity stands.
    if (const engine::Rigidbody* other = collision.rigidbody())
        if (const engine::Rigidbody* own = vehicle->GetComponent<engine::Rigidbody>())
            magnitude = (own->velocity() - other->velocity()).Magnitude();
    const SoundMix::Choice choice =
        SoundMix::ChooseEvent(CollisionEvents, LayerOf(collision), magnitude,
                              DefaultCollisionClip.Get(), DefaultMagnitudeDivider);
    // With the default divider of 20, a hit of 10 plays at half volume.
    PlayOneShot(choice.clip, SoundMix::HitVolume(magnitude, choice.divider));
}

// Called while a contact lasts. It keeps the chosen loop alive by renewing its time stamp, and
// leaves pitch and volume to UpdateFriction.
void VehicleSFX::PlayCollisionStayAction(VehicleController* vehicle,
                                         const engine::Collision& collision) {
    if (!vehicle || vehicle->CurrentSpeed() < 1.0f) return;
    if (const engine::Rigidbody* other = collision.rigidbody()) {
        const engine::Rigidbody* own = vehicle->GetComponent<engine::Rigidbody>();
        const engine::Vec3 ownVelocity = own ? own->velocity() : engine::Vec3::Zero();
        // Squared, so the limit is 5 m/s: two bodies moving together at nearly the same velocity
        // do not scrape.
        if ((ownVelocity - other->velocity()).SqrMagnitude() <= 25.0f) return;
    }
    const float magnitude = collision.relativeVelocity().Magnitude();
    const SoundMix::Choice choice =
        SoundMix::ChooseEvent(FrictionEvents, LayerOf(collision), magnitude,
                              DefaultFrictionClip.Get(), DefaultMagnitudeDivider);
    currentFrictionClip_ = choice.clip;
    if (!choice.clip) return;
    // One source per clip lets the loop of the last surface fade out on its own stamp while the
    // next one starts.
    auto it = frictionSounds_.find(choice.clip);
    if (it == frictionSounds_.end()) {
        AudioSource* reference = FrictionEffectSourceRef.Get();
        if (!reference) return;
        AudioSource* source = NewSourceLike(reference);
        source->SetClip(choice.clip);
        // The zero time is a placeholder; the stamp at the end of this method replaces it before
        // UpdateFriction can see it.
        it = frictionSounds_.emplace(choice.clip, FrictionSoundData{source, 0.0f}).first;
    }
    FrictionSoundData& data = it->second;
    // UpdateFriction stops a loop once its contact is old, so a new contact has to start it again
    // here.
    if (data.Source && !data.Source->isPlaying() && data.Source->enabled()) {
        data.Source->loop = true;
        data.Source->Play();
    }
    data.LastFrictionTime = engine::Time::time();
}

// Runs each frame and fades every playing loop by the time since its last contact. At speed 20,
// 0.25 s after the contact and with PlayFrictionTime 0.5, the volume is 0.5 * 0.5 * 0.5 = 0.125.
void VehicleSFX::UpdateFriction() {
    VehicleController* vehicle = Vehicle();
    if (!vehicle) return;
    const float speed = vehicle->CurrentSpeed();
    const float now = engine::Time::time();
    for (auto& [clip, data] : frictionSounds_) {
        AudioSource* source = data.Source.Get();
        if (!source || !source->isPlaying()) continue;
        const float elapsed = now - data.LastFrictionTime;
        // Stopping, and not just muting, is what makes PlayCollisionStayAction see the loop as
        // idle and play it again.
        if (elapsed > PlayFrictionTime) {
            source->pitch = 0.0f;
            source->volume = 0.0f;
            source->Stop();
            continue;
        }
        source->pitch = SoundMix::ScrapePitch(speed);
        source->volume = SoundMix::ScrapeVolume(speed, elapsed, PlayFrictionTime);
    }
}

// Puts the new source on the reference's object, so both sound from the same place, and copies
// only the spatial blend and distances. It comes back silent, stopped and without a clip, which
// the caller must supply. The reference must not be null; both callers check.
engine::AudioSource* VehicleSFX::NewSourceLike(AudioSource* reference) {
    AudioSource* source = reference->gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = reference->spatialBlend;
    source->minDistance = reference->minDistance;
    source->maxDistance = reference->maxDistance;
    source->loop = true;
    source->volume = 0.0f;
    source->Stop();
    return source;
}

// Works in two passes: the first gathers the wheel count and largest slip for each ground, the
// second moves each ground's source towards its level. A ground that no wheel touches any more
// keeps its record and fades out.
void VehicleSFX::UpdateTyres() {
    VehicleController* vehicle = Vehicle();
    if (!vehicle || GroundSounds.empty()) return;  // nothing to play without a ground sound
    for (const engine::Ref<Wheel>& ref : vehicle->Wheels) {
        Wheel* wheel = ref.Get();
        if (!wheel || wheel->IsDead()) continue;
        const GroundConfig* config = wheel->CurrentGroundConfig();
        // A wheel that reports no ground configuration counts as standing on the default ground.
        const GroundType type = config ? config->GroundType : GroundType::Default;
        auto it = wheelSounds_.find(type);
        if (it == wheelSounds_.end()) {
            // Each ground type gets its own record and source, even when several share the
            // fallback sound, so no source is left playing without an owner.
            auto match =
                std::find_if(GroundSounds.begin(), GroundSounds.end(),
                             [type](const GroundSound& g) { return g.GroundType == type; });
            // The fallback to the first entry relies on the empty check at the top of the method.
            GroundSound sound = match != GroundSounds.end() ? *match : GroundSounds.front();
            AudioSource* reference = WheelsEffectSourceRef.Get();
            if (!reference) return;
            AudioSource* source = NewSourceLike(reference);
            source->playOnAwake = reference->playOnAwake;
            sound.Source = source;
            it = wheelSounds_.emplace(type, sound).first;
        }
        GroundSound& sound = it->second;
        sound.WheelsCount += 1;
        // The largest slip decides, so a single skidding wheel is enough to switch its ground to
        // the skid clip.
        sound.Slip = std::max(sound.Slip, wheel->SlipNormalized());
    }

    const float speed = vehicle->CurrentSpeed();
    const float dt = engine::Time::deltaTime();
    for (auto& [type, sound] : wheelSounds_) {
        AudioSource* source = sound.Source.Get();
        if (!source) continue;
        const SoundMix::TyreLevel level = SoundMix::Tyre(sound.Slip, speed);
        engine::AudioClip* clip =
            level.skid ? sound.SlipGroundClip.Get() : sound.IdleGroundClip.Get();
        // A missing clip leaves the old one on the source; the target below is then 0, so the old
        // sound fades instead of cutting off.
        if (clip && clip != source->clip()) source->SetClip(clip);
        // Used only as a gate: at speed zero the target is 0 even if the wheels spin. The loudness
        // itself comes from the level.
        const float speedFactor = Mathf::Clamp01(speed / 30.0f);
        const float target = (clip && speedFactor != 0.0f && sound.WheelsCount > 0)
                                 ? Mathf::Clamp01(level.level)
                                 : 0.0f;
        source->volume = SoundMix::TyreVolumeStep(source->volume, target, dt);
        // Follows the smoothed volume, so pitch rises from 0.7 in silence to 1.2 at full volume
        // without jumps.
        source->pitch = 0.7f + 0.5f * Mathf::Clamp01(source->volume);
        // Cleared once used, so the next frame's gathering starts from nothing.
        sound.Slip = 0.0f;
        sound.WheelsCount = 0;
        // The approach never quite reaches zero: below a thousandth it is silence.
        if (source->volume < 1e-3f) {
            source->volume = 0.0f;
            if (source->isPlaying()) source->Stop();
        } else if (!source->isPlaying() && source->enabled() && source->clip()) {
            source->loop = true;
            source->Play();
        }
    }
}

void VehicleSFX::FixedUpdate() {
    if (setUp_) SuspensionKnock();
}

// Plays one knock for the live wheel with the largest suspension difference, not one for each
// wheel.
void VehicleSFX::SuspensionKnock() {
    // No knocks sound in the first half second of a level.
    if (engine::Time::timeSinceLevelLoad() < 0.5f) return;
    if (!LowSuspensionClip && !MediumSuspensionClip && !HighSuspensionClip) return;
    VehicleController* vehicle = Vehicle();
    if (!vehicle) return;
    Wheel* strongest = nullptr;
    for (const engine::Ref<Wheel>& ref : vehicle->Wheels) {
        Wheel* wheel = ref.Get();
        if (!wheel || wheel->IsDead()) continue;
        if (!strongest || wheel->SuspensionPosDiff() > strongest->SuspensionPosDiff())
            strongest = wheel;
    }
    if (!strongest) return;
    const engine::WheelCollider* collider = strongest->WheelCollider();
    // A difference of 0.25 on a suspension distance of 0.2 gives 0.25 * 0.2 * 10 = 0.5. With the
    // default limits that is a medium knock, played at 0.5 + 0.4 = 0.9. Without a collider the
    // strength is 0.
    const float k =
        strongest->SuspensionPosDiff() * (collider ? collider->suspensionDistance : 0.0f) * 10.0f;
    engine::AudioClip* clip = nullptr;
    // Tested from the strongest down, and a level without a clip falls through, so a hard knock
    // can still use the medium or low clip.
    if (k >= HighSuspensionForce && HighSuspensionClip)
        clip = HighSuspensionClip.Get();
    else if (k >= MediumSuspensionForce && MediumSuspensionClip)
        clip = MediumSuspensionClip.Get();
    else if (k >= LowSuspensionForce && LowSuspensionClip)
        clip = LowSuspensionClip.Get();
    if (!clip) return;
    const float now = engine::Time::timeSinceLevelLoad();
    // The pause is kept per clip, so a hard knock may follow a soft one at once. A clip not yet in
    // the map has no pause to wait for.
    if (auto it = lastPlaySoundTime_.find(clip);
        it != lastPlaySoundTime_.end() && !(now - it->second > MinTimeBetweenSuspensionSounds))
        return;
    PlayOneShot(clip, Mathf::Clamp01(k + 0.4f));
    lastPlaySoundTime_[clip] = now;
}

// Picks the clip together with the time stamp of its type, so one kind of shard does not hold back
// another.
void VehicleSFX::PlayGlassShards(GlassShardsType shardsType, const engine::Vec3& position) {
    engine::AudioClip* clip = nullptr;
    float* last = nullptr;
    switch (shardsType) {
        case GlassShardsType::Easy:
            clip = EasyShardsClip.Get();
            last = &easyLastPlayTime_;
            break;
        case GlassShardsType::Medium:
            clip = MediumShardsClip.Get();
            last = &mediumLastPlayTime_;
            break;
        case GlassShardsType::Hard:
            clip = HardShardsClip.Get();
            last = &hardLastPlayTime_;
            break;
        case GlassShardsType::None:
            return;
    }
    // Real time keeps the half second the same when game time is slowed or paused.
    const float now = engine::Time::realtimeSinceStartup();
    // A negative stamp means this type has not been asked for yet, so the first request passes
    // even within half a second of startup. The stamp moves even if no clip is set.
    if (*last >= 0.0f && now - *last <= 0.5f) return;
    *last = now;
    if (!clip) return;
    // Played at the position given, so it needs neither OtherEffectsSource nor a vehicle. The
    // event is raised here because this path does not go through PlayOneShot.
    AudioSource::PlayClipAtPoint(clip, position, 1.0f);
    OnPlayOneShot.Invoke(clip, 1.0f);
}

// Without a vehicle the listener goes on this component's own object; RemoveStudioListiner picks
// its target the same way, so the two calls match.
void VehicleSFX::AddStudioListiner() {
    VehicleController* vehicle = Vehicle();
    engine::GameObject* target = vehicle ? vehicle->gameObject() : gameObject();
    auto* listener = target->GetComponent<engine::AudioListener>();
    // Bound again to the same car (a repair), the listener the unbinding let go is still
    // there until the end of the frame: it must not be the one kept.
    if (!listener || listener->IsDestroying())
        listener = target->AddComponent<engine::AudioListener>();
    // A listener that was already there may be switched off, so it is enabled in either case.
    listener->SetEnabled(true);
}

void VehicleSFX::RemoveStudioListiner() {
    VehicleController* vehicle = Vehicle();
    engine::GameObject* target = vehicle ? vehicle->gameObject() : gameObject();
    if (auto* listener = target->GetComponent<engine::AudioListener>()) {
        listener->SetEnabled(false);  // it goes at the end of the frame; it hears no more now
        engine::Object::Destroy(listener);
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::VehicleSFX)
