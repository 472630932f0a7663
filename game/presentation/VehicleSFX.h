#pragma once
// VehicleSFX: the sounds of a vehicle's body and wheels: hits chosen by what was hit and how
// hard, scraping while a collision goes on, tyre rolling and skidding per ground, suspension
// knocks and glass shards. The audio listener rides on the car the player drives.
#include <map>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/damage/GlassShardsType.h"
#include "game/presentation/SoundMix.h"
#include "game/vehicle/GroundType.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
}  // namespace engine

namespace Vexa {

class VehicleController;

struct GroundSound {
    Vexa::GroundType GroundType = Vexa::GroundType::Default;
    engine::Ref<engine::AudioClip> IdleGroundClip;
    engine::Ref<engine::AudioClip> SlipGroundClip;
    // Runtime: the source, the largest slip and the live wheels on this ground this frame.
    engine::Ref<engine::AudioSource> Source;
    float Slip = 0.0f;
    int WheelsCount = 0;

    static void Reflect(engine::RecordBuilder<GroundSound>& r);
};

struct FrictionSoundData {
    engine::Ref<engine::AudioSource> Source;
    float LastFrictionTime = 0.0f;
};

class VehicleSFX : public engine::Behaviour {
    ENGINE_TYPE(VehicleSFX, engine::Behaviour)

    float LowSuspensionForce = 0.2f;
    engine::Ref<engine::AudioClip> LowSuspensionClip;
    float MediumSuspensionForce = 0.4f;
    engine::Ref<engine::AudioClip> MediumSuspensionClip;
    float HighSuspensionForce = 0.6f;
    engine::Ref<engine::AudioClip> HighSuspensionClip;
    float MinTimeBetweenSuspensionSounds = 0.2f;
    engine::Ref<engine::AudioSource> WheelsEffectSourceRef;
    std::vector<GroundSound> GroundSounds;
    float MinTimeBetweenCollisions = 0.1f;
    float DefaultMagnitudeDivider = 20.0f;
    engine::Ref<engine::AudioClip> DefaultCollisionClip;
    std::vector<ColissionEvent> CollisionEvents;
    engine::Ref<engine::AudioSource> FrictionEffectSourceRef;
    float PlayFrictionTime = 0.5f;
    engine::Ref<engine::AudioClip> DefaultFrictionClip;
    std::vector<ColissionEvent> FrictionEvents;
    engine::Ref<engine::AudioClip> EasyShardsClip;
    engine::Ref<engine::AudioClip> MediumShardsClip;
    engine::Ref<engine::AudioClip> HardShardsClip;
    engine::Ref<engine::AudioSource> OtherEffectsSource;

    // The per-frame sound updates, in the order the set-up chose them.
    engine::Action<> UpdateAction;

    void PlayCollisionSound(VehicleController* vehicle, const engine::Collision& collision);
    void PlayCollisionStayAction(VehicleController* vehicle, const engine::Collision& collision);
    // Called by breaking glass: one shard sound per type per half second of real time.
    void PlayGlassShards(GlassShardsType shardsType, const engine::Vec3& position);

    // Makes sure the vehicle's object has an enabled audio listener, adding one if needed.
    void AddStudioListiner();
    // Destroys that listener if present.
    void RemoveStudioListiner();

    // Read by tests and the HUD of sounds.
    const std::map<Vexa::GroundType, GroundSound>& WheelSounds() const { return wheelSounds_; }
    const std::map<engine::AudioClip*, FrictionSoundData>& FrictionSounds() const {
        return frictionSounds_;
    }
    float LastCollisionTime() const { return lastCollisionTime_; }
    // Raised with each one-shot this component plays (clip, volume): for tests and the report.
    engine::Action<engine::AudioClip*, float> OnPlayOneShot;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // The vehicle in the parents (looked up on first need).
    VehicleController* Vehicle();
    // First-frame set-up; false when the component disabled itself.
    virtual bool SetUp();
    void PlayOneShot(engine::AudioClip* clip, float volume);

private:
    void UpdateTyres();
    void UpdateFriction();
    void SuspensionKnock();
    static bool Usable(engine::AudioSource* source);
    engine::AudioSource* NewSourceLike(engine::AudioSource* reference);

    engine::Ref<VehicleController> vehicle_;
    std::map<Vexa::GroundType, GroundSound> wheelSounds_;
    std::map<engine::AudioClip*, FrictionSoundData> frictionSounds_;
    engine::Ref<engine::AudioClip> currentFrictionClip_;
    float lastCollisionTime_ = 0.0f;
    std::map<engine::AudioClip*, float> lastPlaySoundTime_;
    float easyLastPlayTime_ = -1.0f;
    float mediumLastPlayTime_ = -1.0f;
    float hardLastPlayTime_ = -1.0f;
    bool setUp_ = false;
};

}  // namespace Vexa
