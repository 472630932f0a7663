#pragma once
// CarSFX: the engine of a car on top of the body and tyre sounds: one to three loops
// cross-faded by the revolutions with the pitch following them, engine start and stop,
// back-fire pops, turbo whine and blow-off, boost, and the wind that rises with speed.
#include <array>
#include <vector>

#include "game/presentation/VehicleSFX.h"

namespace Vexa {

class CarController;

class CarSFX : public VehicleSFX {
    ENGINE_TYPE(CarSFX, Vexa::VehicleSFX)

    engine::Ref<engine::AudioSource> EngineSourceRef;
    engine::Ref<engine::AudioClip> StartEngineClip;
    engine::Ref<engine::AudioClip> StopEngineClip;
    engine::Ref<engine::AudioClip> LowEngineClip;
    engine::Ref<engine::AudioClip> MediumEngineClip;
    engine::Ref<engine::AudioClip> HighEngineClip;
    float MinEnginePitch = 0.5f;
    float MaxEnginePitch = 1.5f;
    engine::Ref<engine::AudioSource> TurboSource;
    engine::Ref<engine::AudioClip> TurboBlowOffClip;
    float MaxBlowOffVolume = 0.5f;
    float MinTimeBetweenBlowOffSounds = 1.0f;
    float MaxTurboVolume = 0.5f;
    float MinTurboPith = 0.5f;
    float MaxTurboPith = 1.5f;
    engine::Ref<engine::AudioSource> BoostSource;
    std::vector<engine::Ref<engine::AudioClip>> BackFireClips;
    engine::Ref<engine::AudioSource> SpeedWindSource;
    float WindSoundStartSpeed = 20.0f;
    float WindSoundMaxSpeed = 100.0f;
    float WindSoundStartPitch = 0.4f;
    float WindSoundMaxPitch = 1.5f;

    const std::vector<engine::Ref<engine::AudioSource>>& EngineSources() const {
        return engineSources_;
    }
    const std::vector<float>& EngineSourcesRanges() const { return engineSourcesRanges_; }

    void OnDestroy() override;

protected:
    bool SetUp() override;

private:
    void UpdateEngine();
    void UpdateTurbo();
    void UpdateBoost();
    void UpdateWind();
    void SetUpEngineLoops();

    engine::Ref<CarController> car_;
    float lastBlowOffTime_ = -1.0f;
    std::vector<float> engineSourcesRanges_{1.0f};
    std::vector<engine::Ref<engine::AudioSource>> engineSources_;
};

}  // namespace Vexa
