// The road car's sounds: engine loops that follow the revolutions and drop at an upshift, hit
// and shard gates, a tyre record per ground and the skid clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/presentation/SoundMix.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

class CarSound : public PresentationRig {
protected:
    void SetUp() override {
        ASSERT_NE(Spawn(), nullptr);
        ASSERT_NE(sfx, nullptr);
        sfx->OnPlayOneShot.Add([this](engine::AudioClip* clip, float volume) {
            shots.push_back({clip, volume});
        });
    }
    // The recorder goes before the world does (the car stops its engine as it goes).
    void TearDown() override {
        if (sfx) sfx->OnPlayOneShot.Clear();
    }
    struct Shot {
        engine::AudioClip* clip;
        float volume;
    };
    std::vector<Shot> shots;
};

TEST_F(CarSound, EngineLoopsFollowTheRevolutionsAndDropAtAnUpshift) {
    Run(1.0f);  // the engine starts on its own
    ASSERT_TRUE(car->EngineIsOn());
    ASSERT_EQ(sfx->EngineSources().size(), 3u);
    EXPECT_EQ(sfx->EngineSourcesRanges(), (std::vector<float>{0.3f, 0.6f, 1.0f}));

    driver->acceleration = 1.0f;
    float lastPitch = 0.0f, peak = 0.0f, trough = 0.0f;
    bool armed = true;
    int drops = 0, rises = 0;
    for (int i = 0; i < 700; ++i) {
        Step();
        const float r =
            Vexa::SoundMix::EngineFraction(car->EngineRPM(), car->MinRPM(), car->MaxRPM());
        const auto& loops = sfx->EngineSources();
        const float pitch = loops[0]->pitch;
        EXPECT_NEAR(pitch, sfx->MinEnginePitch + (sfx->MaxEnginePitch - sfx->MinEnginePitch) * r,
                    1e-4f);
        for (size_t k = 0; k < loops.size(); ++k) {
            const float v = Vexa::SoundMix::EngineLoopVolume(static_cast<int>(k), r,
                                                             sfx->EngineSourcesRanges());
            EXPECT_NEAR(loops[k]->volume, v, 1e-4f);
            EXPECT_EQ(loops[k]->isPlaying(), v > 1e-5f) << k << " at r " << r;
        }
        if (pitch > lastPitch + 1e-4f) ++rises;
        lastPitch = pitch;
        // An upshift: the pitch falls well below its peak, then climbs again.
        if (armed) {
            peak = std::max(peak, pitch);
            if (pitch < peak - 0.1f) {
                ++drops;
                armed = false;
                trough = pitch;
            }
        } else {
            trough = std::min(trough, pitch);
            if (pitch > trough + 0.05f) {
                armed = true;
                peak = pitch;
            }
        }
    }
    EXPECT_GE(car->CurrentGear(), 3);
    EXPECT_GT(rises, 50);
    EXPECT_GE(drops, 2);

    // Stopping the engine plays the stop clip, not the start clip; the loops wind down.
    engine::AudioClip stop, start;
    sfx->StopEngineClip = &stop;
    sfx->StartEngineClip = &start;
    car->StopEngine();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().clip, &stop);
}

TEST_F(CarSound, HitsCloserThanTheGapGiveOneSoundAndShardsTheirOwnGate) {
    Run(0.7f);  // seen by the camera
    ASSERT_TRUE(car->VehicleIsVisible());
    const engine::Collision hit;
    sfx->PlayCollisionSound(car, hit);
    Run(0.05f);
    sfx->PlayCollisionSound(car, hit);
    EXPECT_EQ(shots.size(), 1u);
    Run(0.06f);
    sfx->PlayCollisionSound(car, hit);
    EXPECT_EQ(shots.size(), 2u);

    shots.clear();
    sfx->PlayGlassShards(Vexa::GlassShardsType::None, {});
    EXPECT_TRUE(shots.empty());
    sfx->PlayGlassShards(Vexa::GlassShardsType::Hard, {});
    sfx->PlayGlassShards(Vexa::GlassShardsType::Hard, {});
    sfx->PlayGlassShards(Vexa::GlassShardsType::Easy, {});  // its own gate
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, sfx->HardShardsClip.Get());
}

TEST_F(CarSound, EachGroundGetsItsOwnTyreSourceAndASkidSwitchesTheClip) {
    // Only asphalt has a record: other grounds fall back to it, each with a source of its own.
    sfx->GroundSounds.resize(1);
    ASSERT_EQ(sfx->GroundSounds[0].GroundType, Vexa::GroundType::Asphalt);
    auto* ground = engine::GameObject::Find("Ground")->GetComponent<Vexa::ObjectGroundEntity>();
    driver->acceleration = 1.0f;
    Run(3.0f);
    ground->GroundType = Vexa::GroundType::Sand;
    Run(0.5f);
    ground->GroundType = Vexa::GroundType::Snow;
    Run(1.0f);
    const auto& sounds = sfx->WheelSounds();
    ASSERT_EQ(sounds.size(), 3u);
    std::vector<engine::AudioSource*> sources;
    for (const auto& [type, sound] : sounds) {
        ASSERT_NE(sound.Source.Get(), nullptr);
        for (engine::AudioSource* s : sources) EXPECT_NE(s, sound.Source.Get());
        sources.push_back(sound.Source.Get());
    }
    // Off the sand for a second: its source faded out and stopped; the snow one rolls.
    EXPECT_FALSE(sounds.at(Vexa::GroundType::Sand).Source->isPlaying());
    EXPECT_TRUE(sounds.at(Vexa::GroundType::Snow).Source->isPlaying());

    // A hard stop with the handbrake on: the tyres slip and the skid clip takes over.
    ground->GroundType = Vexa::GroundType::Asphalt;
    Run(0.5f);
    driver->acceleration = 0.0f;
    driver->handBrake = true;
    driver->horizontal = 1.0f;
    bool skid = false;
    RunUntil(
        [&] {
            const auto& s = sfx->WheelSounds().at(Vexa::GroundType::Asphalt);
            skid = s.Source->clip() == s.SlipGroundClip.Get() && s.Source->isPlaying();
            return skid;
        },
        3.0f);
    EXPECT_TRUE(skid);
}

TEST_F(CarSound, NoGroundSoundsIsQuietNotACrash) {
    sfx->GroundSounds.clear();
    driver->acceleration = 1.0f;
    Run(1.0f);
    EXPECT_TRUE(sfx->WheelSounds().empty());
}

}  // namespace
}  // namespace presentationtest
