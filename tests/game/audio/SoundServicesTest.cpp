// The shared sound services: break sounds thinned to every second request and silenced at a
// near-zero effects volume, same-spot sounds merged into one (up to a limit), overlapping ones
// ducked, family 1 quieter, a clip of no length weighing nothing, and the one-shot player's
// stored volume.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/SFXPlayer.h"
#include "game/audio/SoundFX.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundsManager.h"

namespace {

using engine::Vec3;

engine::AudioClip* Clip(const std::string& name, float seconds) {
    engine::PcmData pcm;
    pcm.frequency = 8000;
    pcm.samples.assign(static_cast<size_t>(seconds * pcm.frequency), 0.1f);
    auto clip = std::make_unique<engine::AudioClip>(std::move(pcm), name);
    clip->name = name;
    return static_cast<engine::AudioClip*>(engine::Assets::Add(std::move(clip)));
}

class SoundServices : public ::testing::Test {
protected:
    SoundServices() {
        engine::Time::Reset();
        clip = Clip("sound_services_test_clip", 1.0f);
        manager = engine::GameObject::Create("Sound manager")->AddComponent<SoundManager>();
    }
    ~SoundServices() override { engine::Time::Reset(); }

    // A sound of `family` at `at`, made the way a spawned template makes one.
    SoundFX* Sound(Vec3 at, uint8_t family = 0, float reach = 10.0f) {
        engine::GameObject* go = engine::GameObject::Create("fx");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->maxDistance = reach;
        source->SetClip(clip);
        auto* fx = go->AddComponent<SoundFX>();
        fx->type = family;
        go->SetActive(true);
        return fx;
    }
    int Live() const {
        int n = 0;
        for (const auto& s : manager->fxSounds) n += s && !s->IsDestroying();
        return n;
    }
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }

    engine::Runtime rt;
    engine::AudioClip* clip = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundServices, BreakRequestsPlayEverySecondOneAndNoneAtANearSilentVolume) {
    auto tpl = std::make_unique<engine::Template>();
    tpl->name = "sound_services_glass";
    tpl->SetTree({{"name", "Glass break"},
                  {"components",
                   {{{"type", "AudioSource"},
                     {"clip", "sound_services_test_clip"},
                     {"playOnAwake", false},
                     {"maxDistance", 10.0}},
                    {{"type", "SoundFX"}}}}});
    manager->glassBreakTemplate =
        static_cast<engine::Template*>(engine::Assets::Add(std::move(tpl)));

    // Far apart so that none merges or ducks another away.
    for (int i = 0; i < 4; ++i) manager->PlayGlassBreakSound({i * 100.0f, 0.0f, 0.0f});
    EXPECT_EQ(Live(), 2);
    EXPECT_EQ(engine::FindObjectsOfType<SoundFX>().size(), 2u);

    manager->ClearSounds();
    rt.Frame(0.01f);
    manager->SFXvolume = 0.02f;
    for (int i = 0; i < 4; ++i) manager->PlayGlassBreakSound({i * 100.0f, 0.0f, 0.0f});
    rt.Frame(0.01f);
    EXPECT_EQ(Live(), 0);
    EXPECT_TRUE(engine::FindObjectsOfType<SoundFX>().empty())
        << "a sound made at a near-silent volume removes itself";

    manager->SetNewSFXVolume(0.03f);
    EXPECT_EQ(manager->SFXvolume, 0.0f);
    manager->SetNewSFXVolume(0.5f);
    EXPECT_EQ(manager->SFXvolume, 0.5f);
}

TEST_F(SoundServices, SoundsAtOneSpotMergeUpToFourThenTheSixthStandsAlone) {
    SoundFX* first = Sound({0.0f, 0.0f, 0.0f});
    const float quiet = first->Volume();
    EXPECT_NEAR(quiet, 0.35f, 1e-5f) << "alone it plays at the manager's volume";
    Run(0.05f);

    engine::Ref<SoundFX> second(Sound({0.5f, 0.0f, 0.0f}));
    rt.Frame(0.0f);
    EXPECT_FALSE(second) << "merged: the newcomer does not play itself";
    EXPECT_GT(first->Volume(), quiet) << "the first sound takes the second in";
    EXPECT_NEAR(first->position.x, 0.25f, 1e-5f) << "and moves halfway";
    EXPECT_EQ(first->instancesIncluded, 2);

    for (int i = 0; i < 3; ++i) Sound({0.25f, 0.0f, 0.0f});
    EXPECT_EQ(first->instancesIncluded, 5);
    EXPECT_EQ(manager->merged(), 4);
    engine::Ref<SoundFX> sixth(Sound({0.25f, 0.0f, 0.0f}));
    rt.Frame(0.0f);
    EXPECT_EQ(first->instancesIncluded, 5) << "a sound holds at most five";
    EXPECT_TRUE(sixth) << "the sixth is approved on its own";
    EXPECT_EQ(Live(), 2);
}

TEST_F(SoundServices, OverlappingSoundsDuckAndFarOnesOrOtherFamiliesDoNot) {
    SoundFX* first = Sound({0.0f, 0.0f, 0.0f});
    const float before = first->Volume();
    Sound({100.0f, 0.0f, 0.0f});
    Sound({1.0f, 0.0f, 0.0f}, 1);
    EXPECT_FLOAT_EQ(first->Volume(), before) << "out of reach, or another family";

    Run(0.2f);  // past the merge window
    SoundFX* near = Sound({5.0f, 0.0f, 0.0f});
    EXPECT_LT(first->Volume(), before) << "a newcomer within reach ducks the first";
    EXPECT_FALSE(near->IsDestroying());
    EXPECT_LT(near->Volume(), 0.35f) << "and itself plays quieter";
}

TEST_F(SoundServices, FamilyOnePlaysQuieterAndAnEndedOrEmptySoundWeighsNothing) {
    SoundFX* family1 = Sound({0.0f, 0.0f, 0.0f}, 1);
    EXPECT_NEAR(family1->lastMult, 0.21f, 1e-6f);
    const float fresh = family1->Weight();
    EXPECT_NEAR(fresh, 1.0f, 1e-5f) << "a new sound weighs its volume over its scale";
    Run(0.5f);
    EXPECT_NEAR(family1->Weight(), 0.125f, 0.01f) << "half way: the cube of what is left";
    engine::Ref<SoundFX> alive(family1);
    Run(0.6f);
    EXPECT_FALSE(alive) << "its removal timer took it out";
    EXPECT_EQ(Live(), 0);

    SoundFX empty;  // not attached: only the maths of a clip with no length
    empty.duration = 0.0f;
    EXPECT_EQ(empty.Weight(), 0.0f);
}

TEST_F(SoundServices, TheOneShotPlayerFollowsTheStoredEffectsVolume) {
    engine::Prefs::DeleteKey(SFXPlayer::kVolumeKey);
    auto* player = engine::GameObject::Create("sfx")->AddComponent<SFXPlayer>();
    EXPECT_NEAR(player->GetVolume(), 0.225f, 1e-6f);
    ASSERT_TRUE(player->audioSource);
    EXPECT_EQ(player->audioSource->maxDistance, 15.0f);
    EXPECT_EQ(player->audioSource->minDistance, 2.0f);
    engine::Prefs::SetInt(SFXPlayer::kVolumeKey, 400);
    EXPECT_EQ(player->GetVolume(), 1.0f) << "clamped";
    engine::Prefs::DeleteKey(SFXPlayer::kVolumeKey);

    auto* sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundsManager>();
    EXPECT_EQ(sounds->SFX_LightBulbPop({}), nullptr) << "no clip: nothing is made";
    sounds->LightBulbPopClip = clip;
    engine::GameObject* pop = sounds->SFX_LightBulbPop({1.0f, 2.0f, 3.0f});
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->name, "SFX_LightBulbPop");
    engine::Ref<engine::GameObject> alive(pop);
    Run(0.9f, 0.05f);
    EXPECT_TRUE(alive);
    Run(0.3f, 0.05f);
    EXPECT_FALSE(alive) << "gone after the clip's length";
}

}  // namespace
