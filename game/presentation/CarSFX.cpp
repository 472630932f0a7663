/*
 * Drives a car's sounds from its current state. SetUp looks up the car and adds an update callback
 * for an effect when its source is active; turbo and boost must also be enabled on the engine.
 * These choices are made once, at set-up, so a source activated later gets no updates. One-shot
 * sounds mostly come from callbacks on the car's own actions, which OnDestroy removes again.
 * SetUpEngineLoops builds the loop list that UpdateEngine then steers, and a loop's index there is
 * also its index into the volume ranges.
 */
#include "game/presentation/CarSFX.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/presentation/SoundMix.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

using engine::AudioSource;
using engine::Mathf;

void CarSFX::Reflect(engine::TypeBuilder<CarSFX>& t) {
    t.Field("EngineSourceRef", &CarSFX::EngineSourceRef)
        .Field("StartEngineClip", &CarSFX::StartEngineClip)
        .Field("StopEngineClip", &CarSFX::StopEngineClip)
        .Field("LowEngineClip", &CarSFX::LowEngineClip)
        .Field("MediumEngineClip", &CarSFX::MediumEngineClip)
        .Field("HighEngineClip", &CarSFX::HighEngineClip)
        .Field("MinEnginePitch", &CarSFX::MinEnginePitch)
        .Field("MaxEnginePitch", &CarSFX::MaxEnginePitch)
        .Field("TurboSource", &CarSFX::TurboSource)
        .Field("TurboBlowOffClip", &CarSFX::TurboBlowOffClip)
        .Field("MaxBlowOffVolume", &CarSFX::MaxBlowOffVolume)
        .Field("MinTimeBetweenBlowOffSounds", &CarSFX::MinTimeBetweenBlowOffSounds)
        .Field("MaxTurboVolume", &CarSFX::MaxTurboVolume)
        .Field("MinTurboPith", &CarSFX::MinTurboPith)
        .Field("MaxTurboPith", &CarSFX::MaxTurboPith)
        .Field("BoostSource", &CarSFX::BoostSource)
        .Field("BackFireClips", &CarSFX::BackFireClips)
        .Field("SpeedWindSource", &CarSFX::SpeedWindSource)
        .Field("WindSoundStartSpeed", &CarSFX::WindSoundStartSpeed)
        .Field("WindSoundMaxSpeed", &CarSFX::WindSoundMaxSpeed)
        .Field("WindSoundStartPitch", &CarSFX::WindSoundStartPitch)
        .Field("WindSoundMaxPitch", &CarSFX::WindSoundMaxPitch);
}

namespace {

// A null source counts as inactive, so callers can pass an unassigned reference straight in.
bool Active(AudioSource* s) {
    return s && s->enabled() && s->gameObject()->activeInHierarchy();
}

// Can be called on every update: a source that is already playing is left alone, so the loop is
// not restarted from its beginning.
void StartLoop(AudioSource* s) {
    if (s && !s->isPlaying() && s->enabled() && s->clip()) {
        s->loop = true;
        s->Play();
    }
}

}  // namespace

// The base set-up must succeed before Vehicle() is read. On a vehicle that is not a car the
// component disables itself and reports failure before any callback of its own is added.
bool CarSFX::SetUp() {
    if (!VehicleSFX::SetUp()) return false;
    car_ = dynamic_cast<CarController*>(Vehicle());
    CarController* car = car_.Get();
    if (!car) {
        engine::Log::Error("[{}] CarSFX without CarController in parent", gameObject()->name);
        SetEnabled(false);
        return false;
    }
    // A source that is present but not wanted is stopped, since with no update callback nothing
    // here would silence it later.
    if (AudioSource* boost = BoostSource.Get()) {
        if (car->Engine.EnableBoost && Active(boost))
            UpdateAction.Add([this] { UpdateBoost(); }, this);
        else
            boost->Stop();
    }
    if (AudioSource* turbo = TurboSource.Get()) {
        if (car->Engine.EnableTurbo && Active(turbo))
            UpdateAction.Add([this] { UpdateTurbo(); }, this);
        else
            turbo->Stop();
    }
    // The callbacks on the car's actions are tagged with this as owner, because they capture this
    // and OnDestroy needs the tag to remove them.
    car->BackFireAction.Add(
        [this] {
            if (BackFireClips.empty()) return;
            // The result is used directly as an index, so the upper bound has to be exclusive:
            // with three clips the picks are 0, 1 and 2. The empty check above keeps the range
            // from being empty.
            const int i =
                engine::Random::Presentation().Range(0, static_cast<int>(BackFireClips.size()));
            PlayOneShot(BackFireClips[static_cast<size_t>(i)].Get(), 1.0f);
        },
        this);
    car->OnStartEngineAction.Add([this](float) { PlayOneShot(StartEngineClip.Get(), 1.0f); }, this);
    car->OnStopEngineAction.Add([this] { PlayOneShot(StopEngineClip.Get(), 1.0f); }, this);
    if (Active(EngineSourceRef.Get())) {
        // The loops must exist before UpdateEngine is registered, as it picks its behaviour by how
        // many there are.
        SetUpEngineLoops();
        UpdateAction.Add([this] { UpdateEngine(); }, this);
    }
    if (Active(SpeedWindSource.Get())) UpdateAction.Add([this] { UpdateWind(); }, this);
    return true;
}

// Builds one looping source for each assigned clip, in the order low, medium, high. The reference
// source is reused when it already carries one of the clips; otherwise it serves as the pattern
// for the new sources and is then switched off.
void CarSFX::SetUpEngineLoops() {
    AudioSource* reference = EngineSourceRef.Get();
    std::vector<engine::AudioClip*> clips;
    for (auto* c : {LowEngineClip.Get(), MediumEngineClip.Get(), HighEngineClip.Get()})
        if (c) clips.push_back(c);
    // Range i belongs to loop i. Missing clips are skipped, so low and high without medium become
    // loops 0 and 1 with the ranges 0.3 and 1.0. With fewer than two clips the default single
    // range of 1.0 stays.
    if (clips.size() == 3)
        engineSourcesRanges_ = {0.3f, 0.6f, 1.0f};
    else if (clips.size() == 2)
        engineSourcesRanges_ = {0.3f, 1.0f};
    bool referenceUsed = false;
    for (engine::AudioClip* clip : clips) {
        AudioSource* source = nullptr;
        // The flag lets the reference stand for one loop only. If two slots hold the same clip,
        // the second gets a source of its own instead of listing the reference twice.
        if (clip == reference->clip() && !referenceUsed) {
            source = reference;
            referenceUsed = true;
        } else {
            // The loops share the reference's object (so they sit at the engine) and settings.
            source = reference->gameObject()->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->spatialBlend = reference->spatialBlend;
            source->minDistance = reference->minDistance;
            source->maxDistance = reference->maxDistance;
            source->volume = reference->volume;
            source->SetClip(clip);
            source->loop = true;
            source->Play();
        }
        engineSources_.push_back(source);
    }
    // None of the loops uses the reference here, so its own clip would sound on top of them. With
    // no clips at all it is kept, because UpdateEngine then steers it directly.
    if (!referenceUsed && !clips.empty()) {
        reference->Stop();
        reference->SetEnabled(false);
    }
    // A car that begins with its engine off starts from zero pitch, which UpdateEngine then moves
    // from as the revolutions change.
    if (!car_->EngineIsOn()) {
        if (engineSources_.empty()) reference->pitch = 0.0f;
        for (auto& s : engineSources_) s->pitch = 0.0f;
    }
}

// Sets pitch and volume from the revolutions while the engine is on, and lets the pitch run down
// when it is off. Without any loops the reference source alone is steered, by pitch only.
void CarSFX::UpdateEngine() {
    CarController* car = car_.Get();
    if (!car) return;
    const float dt = engine::Time::deltaTime();
    const size_t loops = engineSources_.size();
    if (car->EngineIsOn()) {
        const float r = SoundMix::EngineFraction(car->EngineRPM(), car->MinRPM(), car->MaxRPM());
        // With the default pitches 0.5 and 1.5, a fraction of 0.5 gives 0.5 + 1.0 * 0.5 = 1.0. All
        // loops share this pitch, so the cross-fade changes volume alone.
        const float pitch = MinEnginePitch + (MaxEnginePitch - MinEnginePitch) * r;
        if (loops == 0) {
            if (AudioSource* ref = EngineSourceRef.Get(); Active(ref)) ref->pitch = pitch;
            return;
        }
        if (loops < 2) return;
        for (size_t i = 0; i < loops; ++i) {
            AudioSource* s = engineSources_[i].Get();
            if (!s) continue;
            s->pitch = pitch;
            s->volume = SoundMix::EngineLoopVolume(static_cast<int>(i), r, engineSourcesRanges_);
            // A loop faded to nothing is stopped rather than played silently; StartLoop brings it
            // back once its volume rises again.
            if (Mathf::Approximately(s->volume, 0.0f)) {
                if (s->isPlaying()) s->Stop();
            } else {
                StartLoop(s);
            }
        }
        return;
    }
    // Below idle the pitch falls in proportion: at 400 of a minimum 800 revolutions, 0.5 * 0.5 =
    // 0.25. The check on MinRPM avoids a division by zero.
    const float target = car->MinRPM() > 0.0f
                             ? MinEnginePitch * Mathf::Clamp01(car->EngineRPM() / car->MinRPM())
                             : 0.0f;
    if (loops == 0) {
        if (AudioSource* ref = EngineSourceRef.Get())
            ref->pitch = Mathf::MoveTowards(ref->pitch, target, dt);
        return;
    }
    if (loops < 2) return;
    // The first loop carries the run-down alone, its pitch moving by at most 1.0 per second of
    // game time. The others are stopped and start again through StartLoop when the engine is back
    // on.
    if (AudioSource* first = engineSources_[0].Get())
        first->pitch = Mathf::MoveTowards(first->pitch, target, dt);
    for (size_t i = 1; i < loops; ++i)
        if (AudioSource* s = engineSources_[i].Get()) {
            s->pitch = target;
            s->Stop();
        }
}

void CarSFX::UpdateTurbo() {
    CarController* car = car_.Get();
    AudioSource* turbo = TurboSource.Get();
    if (!car || !turbo) return;
    const float t = Mathf::Clamp01(car->CurrentTurbo());
    turbo->volume = t * MaxTurboVolume;
    turbo->pitch = MinTurboPith + t * (MaxTurboPith - MinTurboPith);
    StartLoop(turbo);
    const float now = engine::Time::realtimeSinceStartup();
    // Blow-off needs built-up turbo together with a released throttle or a gear change. A negative
    // lastBlowOffTime_ means none has sounded yet, so the first one does not wait for the minimum
    // gap.
    if (car->CurrentTurbo() > 0.2f &&
        (car->CurrentAcceleration() < 0.2f || car->ChangeGearTimer() > 0.0f) &&
        (lastBlowOffTime_ < 0.0f || now - lastBlowOffTime_ > MinTimeBetweenBlowOffSounds)) {
        // The volume follows the turbo value itself, not the clamped t: at 0.6 with the default
        // maximum of 0.5 it is 0.3.
        PlayOneShot(TurboBlowOffClip.Get(), MaxBlowOffVolume * car->CurrentTurbo());
        lastBlowOffTime_ = now;
    }
}

void CarSFX::UpdateBoost() {
    CarController* car = car_.Get();
    AudioSource* boost = BoostSource.Get();
    if (!car || !boost) return;
    if (car->InBoost())
        StartLoop(boost);
    else if (boost->isPlaying())
        boost->Stop();
}

void CarSFX::UpdateWind() {
    CarController* car = car_.Get();
    AudioSource* wind = SpeedWindSource.Get();
    if (!car || !wind) return;
    // Wind is heard for the player's vehicle alone. This is checked on each update, so the sound
    // follows a change of IsPlayerVehicle.
    if (!car->IsPlayerVehicle) {
        if (wind->isPlaying()) wind->Stop();
        return;
    }
    const float w =
        SoundMix::WindLevel(car->CurrentSpeed(), WindSoundStartSpeed, WindSoundMaxSpeed);
    if (w > 0.0f) StartLoop(wind);
    wind->volume = w;
    // At a level of 0.5 the default pitches give 0.4 + 0.5 * 1.1 = 0.95. At level zero the source
    // is not stopped, only set to zero volume.
    wind->pitch = WindSoundStartPitch + w * (WindSoundMaxPitch - WindSoundStartPitch);
}

// The car can outlive this component, and its actions hold lambdas that capture this, so they are
// removed before the base class cleans up.
void CarSFX::OnDestroy() {
    if (CarController* car = car_.Get()) {
        car->BackFireAction.RemoveOwner(this);
        car->OnStartEngineAction.RemoveOwner(this);
        car->OnStopEngineAction.RemoveOwner(this);
    }
    VehicleSFX::OnDestroy();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarSFX)
