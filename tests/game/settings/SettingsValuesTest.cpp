// What the settings do with their values: gravity from the slider's root, the cut-off decimal
// text, render scale as shown, first-start toggle keys and toggles sharing a key, the quality
// defaults per platform with their view distance and fog, and the sensitivity range.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/render/components/RenderSettings.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/presentation/CameraController.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"
#include "game/settings/QualitySetters.h"
#include "game/settings/SensetivityStepper.h"
#include "game/settings/SettingToggle.h"
#include "game/settings/SettingsConfig.h"
#include "game/settings/SettingsConfigBehaviour.h"

namespace {

using Tamber::Settings::SettingsConfig;
using Tamber::Settings::SettingsConfigBehaviour;

// The tests build single settings components in code, feed them through their widgets, their click
// handlers or stored Prefs, and check where the value ends up: physics gravity, render scale, mute
// reasons, camera and fog, label text and the stored key. Nearly all of these targets are static,
// so the fixture clears the store before and after each test and puts gravity, quality, mutes and
// the mobile flag back at the end. Frames are run by hand at 60 per second, which is what start-up
// waits are measured against.
class SettingsValues : public ::testing::Test {
protected:
    SettingsValues() {
        engine::Prefs::DeleteAll();
        engine::Time::Reset();
        GlobalVolumeManager::Reset();
        engine::QualitySettings::ResetToDefaults();
    }
    ~SettingsValues() override {
        engine::Prefs::DeleteAll();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::QualitySettings::ResetToDefaults();
        GlobalVolumeManager::Reset();
        PlatformDetector::isMobileDevice = false;
        engine::Time::Reset();
    }
    engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    engine::Runtime rt;
};

TEST_F(SettingsValues, FloatToStringCutsToOneDecimalWithAComma) {
    // The text is cut, not rounded: 9.797 gives "9,7" where rounding would give "9,8". A whole
    // number has no comma part at all.
    const std::pair<float, const char*> cases[] = {
        {9.81f, "9,8"}, {4.0f, "4"}, {16.0f, "16"}, {9.797f, "9,7"}, {0.25f, "0,2"}};
    for (auto [in, out] : cases) EXPECT_EQ(SettingsConfigBehaviour::FloatToString(in), out) << in;
}

TEST_F(SettingsValues, GravityRenderScaleAndSoundsFollowTheirEntries) {
    auto* behaviour = engine::GameObject::Create("Cfg")->AddComponent<SettingsConfigBehaviour>();
    behaviour->_gravityLabel = Label("g");
    behaviour->_renderScaleLabel = Label("r");
    // The entry holds the root of the gravity: 3.13 squared is 9.7969, applied downwards, and the
    // label cuts it to 9,7. In the same way 4 becomes 16.
    behaviour->ChangeGravity(3.13f);
    EXPECT_NEAR(engine::Physics::gravity().y, -9.7969f, 1e-3f);
    EXPECT_EQ(behaviour->_gravityLabel->text, ": 9,7");
    behaviour->ChangeGravity(4.0f);
    EXPECT_EQ(behaviour->_gravityLabel->text, ": 16");

    // 95 is shown as 100%, and the renderer must get that shown value, 1.0, and not 0.95.
    behaviour->ChangeRenderScale(95);
    EXPECT_EQ(behaviour->_renderScaleLabel->text, "100%");
    EXPECT_EQ(engine::QualitySettings::renderScale, 1.0f) << "drawn at the scale it shows";
    behaviour->ChangeRenderScale(50);
    EXPECT_EQ(engine::QualitySettings::renderScale, 0.5f);

    // The sound switch works through the player's own mute reason, so it does not disturb other
    // reasons that are held.
    behaviour->SetSoundsEnable(false);
    EXPECT_TRUE(GlobalVolumeManager::PlayerMuted);
    behaviour->SetSoundsEnable(true);
    EXPECT_FALSE(GlobalVolumeManager::PlayerMuted);
}

TEST_F(SettingsValues, EntriesLoadWhileTheMenuHasFrozenTimeAndClampStoredValues) {
    engine::GameObject* go = engine::GameObject::Create("Settings");
    auto* behaviour = go->AddComponent<SettingsConfigBehaviour>();
    behaviour->_gravityLabel = Label("g");
    engine::GameObject* sliderGo = engine::GameObject::Create("Gravity slider");
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    slider->minValue = 1.5f;
    slider->maxValue = 4.0f;
    auto* toggle = engine::GameObject::Create("Sound")->AddComponent<engine::Toggle>();
    engine::Prefs::SetFloat("Gravity", 9.0f);  // out of the slider's range

    // The object stays inactive while the config is added and filled in, and is activated only
    // once name, slider, default and callback are all in place.
    go->SetActive(false);
    auto* config = go->AddComponent<SettingsConfig>();
    config->_gravity.name = "Gravity";
    config->_gravity.slider = slider;
    config->_gravity.value = 3.1321f;
    // The callback is bound by target and method name. On load the value goes from the store
    // through the slider's range to ChangeGravity: 9 is clamped to 4, and 4 squared gives the 16
    // checked below.
    engine::BoundCall call;
    call.target = behaviour;
    call.method = "ChangeGravity";
    config->_gravity.onChange.calls.push_back(call);
    config->_sounds.name = "EnableSounds";
    config->_sounds.value = true;
    config->_sounds.toggle = toggle;
    go->SetActive(true);

    engine::Time::SetTimeScale(0.0f);  // the pause menu froze the game
    // Ten frames are about 0.17 s, too early for the entries; the next fifteen bring it to about
    // 0.42 s. With the time scale at 0, a wait on game time would never end.
    Frames(10);
    EXPECT_FALSE(config->IsInitialized());
    Frames(15);
    ASSERT_TRUE(config->IsInitialized()) << "the wait runs on real time";
    EXPECT_FLOAT_EQ(config->_gravity.value, 4.0f) << "a stored 9 is clamped to the slider";
    EXPECT_NEAR(engine::Physics::gravity().y, -16.0f, 1e-4f);
    EXPECT_EQ(behaviour->_gravityLabel->text, ": 16");
    // A sounds switch never written and on by default writes both keys at the first start.
    EXPECT_TRUE(engine::Prefs::HasKey("EnableSounds"));
    EXPECT_TRUE(engine::Prefs::HasKey("EnableSoundsEverSave"));
    EXPECT_TRUE(toggle->isOn());

    // Off is stored by removing the key, not by writing a false value, so the check is on the
    // key's presence.
    toggle->SetIsOn(false);
    EXPECT_FALSE(engine::Prefs::HasKey("EnableSounds"));
    // Moving the slider writes the store at once; no frame is run in between.
    slider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Gravity"), 2.0f);
}

TEST_F(SettingsValues, AMenuHiddenBeforeTheWaitStillAppliesItsEntries) {
    engine::GameObject* go = engine::GameObject::Create("Settings");
    auto* config = go->AddComponent<SettingsConfig>();
    config->_renderScale.name = "RenderScale";
    // Two frames are only about 0.03 s, well inside the wait, so it is hiding the object that
    // completes the start.
    Frames(2);
    go->SetActive(false);
    EXPECT_TRUE(config->IsInitialized());
}

TEST_F(SettingsValues, TogglesOfOneKeyStayInStepAndTheFirstStartWritesTheKeys) {
    // Builds a toggle and its setting on one object, all of them under the same key, and returns
    // both so that a test can act on one pair and watch the other.
    auto make = [](const char* name, bool def) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* toggle = go->AddComponent<engine::Toggle>();
        auto* setting = go->AddComponent<SettingToggle>();
        setting->saveKey = "ShowHints";
        setting->value = def;
        return std::pair{setting, toggle};
    };
    auto [a, toggleA] = make("A", true);
    auto [b, toggleB] = make("B", true);
    int bChanges = 0;
    // Hooked up before the first frame, so the count of 0 below covers the initial load as well as
    // the change made through toggle A.
    toggleB->onValueChanged.Add([&](bool) { ++bChanges; });
    Frames(1);
    EXPECT_TRUE(engine::Prefs::HasKey("ShowHints"));
    EXPECT_TRUE(engine::Prefs::HasKey("ShowHintsEverSave"));
    EXPECT_TRUE(a->value && b->value);

    toggleA->SetIsOn(false);
    EXPECT_FALSE(engine::Prefs::HasKey("ShowHints"));
    EXPECT_FALSE(b->value);
    EXPECT_FALSE(toggleB->isOn());
    EXPECT_EQ(bChanges, 0) << "the other toggle is updated without raising its event";

    // No toggle at all: logged, and the value still loads.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SettingToggle>();
    // The key was removed when toggle A went off, so this setting has to load as false without a
    // widget to show it.
    bare->saveKey = "ShowHints";
    Frames(1);
    EXPECT_FALSE(bare->value);
}

// The first three fields are the starting state, with storedLevel used only when stored is true;
// the rest is what must result. Fog has no end field because it ends at the far clip plane.
struct QualityCase {
    bool mobile;
    bool stored;
    int storedLevel;
    int level;
    float far, fogStart;
    bool post;
};

class QualityDefaults : public SettingsValues, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityDefaults, ApplyTheirViewDistanceAndFog) {
    const QualityCase& c = GetParam();
    PlatformDetector::isMobileDevice = c.mobile;
    // Marking the detector as initialized keeps it from reading the host platform again and
    // overwriting the flag set just above.
    PlatformDetector::initialized = true;
    if (c.stored) engine::Prefs::SetInt("Quality", c.storedLevel);
    engine::GameObject::Create("Quality")->AddComponent<StartQualitySetter>();
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<CameraQuaityLevel>();
    Frames(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
    // The fallback of -1 is no valid level, so a key that was never written fails here.
    EXPECT_EQ(engine::Prefs::GetInt("Quality", -1), c.level) << "stored at the first start";
    EXPECT_FLOAT_EQ(cam->farClipPlane, c.far);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance, c.fogStart);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, c.far);
    EXPECT_EQ(cam->postProcessing, c.post);
}

// Without a stored level, desktop starts at 1 and mobile at 0. The same level reaches further on
// desktop: level 0 gives 500 against 400, level 2 gives 1300 against 1100. Post-processing is off
// at level 0 on both.
INSTANTIATE_TEST_SUITE_P(
    Platforms, QualityDefaults,
    ::testing::Values(QualityCase{false, false, 0, 1, 850.0f, 585.0f, true},
                      QualityCase{true, false, 0, 0, 400.0f, 270.0f, false},
                      QualityCase{false, true, 0, 0, 500.0f, 340.0f, false},
                      QualityCase{true, true, 2, 2, 1100.0f, 760.0f, true},
                      // A stored 99 is clamped to the last level, with a warning.
                      QualityCase{false, true, 99, 2, 1300.0f, 900.0f, true}));

TEST_F(SettingsValues, TheQualityStepperStopsAtTheEndsAndTellsTheCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<CameraQuaityLevel>();
    auto* changer = engine::GameObject::Create("Q")->AddComponent<QualityLevelChanger>();
    changer->_qualityLevelT = Label("q");
    engine::QualitySettings::SetQualityLevel(1);
    Frames(1);
    // From level 1 the first click reaches 0 and the second must stay there. The camera's far
    // plane is checked without another frame, so the change has to reach it during the click.
    changer->OnClick_Decrease();
    changer->OnClick_Decrease();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(changer->_qualityLevelT->text, "0");
    EXPECT_FLOAT_EQ(cam->farClipPlane, 500.0f);
    // Five clicks are more than the levels left above 0, so the last ones must stop at the top
    // level.
    for (int i = 0; i < 5; ++i) changer->OnClick_Increase();
    EXPECT_EQ(engine::Prefs::GetInt("Quality"), engine::QualitySettings::levelCount() - 1);
}

TEST_F(SettingsValues, SensitivityStepsBetweenOneAndTen) {
    auto* stepper = engine::GameObject::Create("S")->AddComponent<SensetivityStepper>();
    stepper->_displayValueT = Label("s");
    Frames(1);
    // The fixture emptied the store, so no sensitivity key exists when the stepper starts.
    EXPECT_EQ(stepper->_displayValueT->text, "4") << "no key: the camera's own default";
    EXPECT_EQ(Vexa::CameraController::Sensetivity, 4);
    // The key is changed behind the stepper's back while its label still says 4. The click has to
    // start from the stored 10; counting from 4 would store 5.
    engine::Prefs::SetInt("Sensetivity", 10);
    stepper->OnClick_Increase();
    EXPECT_EQ(engine::Prefs::GetInt("Sensetivity"), 10);
    engine::Prefs::SetInt("Sensetivity", 1);
    stepper->OnClick_Decrease();
    EXPECT_EQ(engine::Prefs::GetInt("Sensetivity"), 1);
    // From the stored 1 this step gives 2, which must reach the camera and the label together.
    stepper->OnClick_Increase();
    EXPECT_EQ(Vexa::CameraController::Sensetivity, 2);
    EXPECT_EQ(stepper->_displayValueT->text, "2");
}

TEST_F(SettingsValues, TheFrameRateLimitSwitchesBetweenSixtyAndOneTwenty) {
    auto* config = engine::GameObject::Create("Settings")->AddComponent<SettingsConfig>();
    config->LimitFPS(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    config->LimitFPS(false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    // The frame rate target is global and the fixture does not restore it, so the test does so
    // itself.
    engine::Application::SetTargetFrameRate(-1);
}

}  // namespace
