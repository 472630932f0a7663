// The sliding button panel, the frame-rate switch, the double Escape and Escape closing the
// view it sits in.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBackend.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Button.h"
#include "game/controls/ControlButtons.h"
#include "game/controls/EscCloseContainer.h"
#include "game/controls/FastEscapeTap.h"
#include "game/controls/KeyListeners.h"
#include "game/controls/MobileButtonsPanel.h"
#include "game/controls/OnScreenButtonCustom.h"
#include "game/controls/TargetFrameSwitch.h"
#include "game/modes/RaceController.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using nlohmann::json;

namespace {

json Panel() {
    json rect = {{"type", "RectTransform"},
                 {"anchorMin", {0, 1}},
                 {"anchorMax", {1, 1}},
                 {"sizeDelta", {0, 300}}};
    auto button = [](const char* name, int id) {
        return json{{"name", name},
                    {"components", json::array({{{"type", "RectTransform"}},
                                                {{"type", "Image"}},
                                                {{"type", "Button"}, {"id", id}}})}};
    };
    return {{"name", "Canvas"},
            {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
            {"children",
             json::array({{{"name", "Panel"},
                           {"components", json::array({rect,
                                                       {{"type", "MobileButtonsPanel"},
                                                        {"CloseY", -300},
                                                        {"OpenY", 0},
                                                        {"OpenButton", 2},
                                                        {"CloseButton", 3}}})},
                           {"children", json::array({button("Open", 2), button("Close", 3)})}}})}};
}

class Panel : public ::testing::Test {
protected:
    Vexa::MobileButtonsPanel* Make(int stored) {
        engine::Prefs::SetInt(Vexa::MobileButtonsPanel::kOpenKey, stored);
        engine::GameObject* root = engine::SceneSerializer::Build(::Panel(), nullptr, "Panel");
        world.Frames(1);
        return root->GetComponentInChildren<Vexa::MobileButtonsPanel>(true);
    }
    static float Y(const Vexa::MobileButtonsPanel* p) { return p->RectTR->anchoredPosition.y; }

    World world;
};

TEST_F(Panel, AClosedPanelRestsClosedAndOpensIn0_3Seconds) {
    Vexa::MobileButtonsPanel* panel = Make(0);
    world.Frames(5);
    EXPECT_EQ(Y(panel), -300.0f) << "a stored closed panel must not slide to 0";
    EXPECT_TRUE(panel->OpenButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel->CloseButton->gameObject()->activeSelf());
    panel->OpenButton->Press();
    EXPECT_TRUE(Vexa::MobileButtonsPanel::ButtonsPanelIsOpen());
    world.Frames(14);  // 0.28 s at 1000 units per second
    EXPECT_NEAR(Y(panel), -20.0f, 0.01f);
    world.Frames(1);
    EXPECT_EQ(Y(panel), 0.0f);
    EXPECT_FALSE(panel->OpenButton->gameObject()->activeSelf());
    panel->CloseButton->Press();
    EXPECT_FALSE(Vexa::MobileButtonsPanel::ButtonsPanelIsOpen());
    EXPECT_EQ(engine::Prefs::GetInt(Vexa::MobileButtonsPanel::kOpenKey, -1), 0);
}

TEST_F(Panel, AStoredOpenPanelStartsOpen) {
    Vexa::MobileButtonsPanel* panel = Make(1);
    EXPECT_EQ(Y(panel), 0.0f);
    EXPECT_FALSE(panel->OpenButton->gameObject()->activeSelf());
    EXPECT_TRUE(panel->CloseButton->gameObject()->activeSelf());
}

TEST(FrameRateSwitch, StartsByPlatformAndTogglesBetween30And60) {
    World world;
    const int saved = engine::Application::targetFrameRate();
    {
        PlatformOverride mobile{true};
        auto* go = engine::GameObject::Create("Fps");
        auto* fps = go->AddComponent<Vexa::TargetFrameSwitch>();
        world.Frames(1);
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        const int cases[][2] = {{30, 60}, {60, 30}, {45, 60}, {-1, 60}};
        for (const auto& c : cases) {
            engine::Application::SetTargetFrameRate(c[0]);
            fps->Switch();
            EXPECT_EQ(engine::Application::targetFrameRate(), c[1]) << "from " << c[0];
        }
    }
    engine::Application::SetTargetFrameRate(saved);
}

TEST(FastEscape, TheSecondPressWithinHalfASecondFires) {
    struct Step {
        float time;
        bool fires;
    };
    const std::vector<std::vector<Step>> runs = {
        {{10.0f, false}, {10.4f, true}, {10.6f, false}, {10.9f, true}},
        {{10.0f, false}, {10.6f, false}, {11.0f, true}},  // 0.6 s apart starts a new pair
        {{0.3f, true}},                                   // the last press starts at 0
    };
    for (const auto& run : runs) {
        KeyPress::FastEscapeTap tap;
        int fired = 0;
        tap.eventToPerform.AddListener([&] { ++fired; });
        for (const Step& s : run) {
            const int before = fired;
            EXPECT_EQ(tap.Press(s.time), s.fires) << "at " << s.time;
            EXPECT_EQ(fired - before, s.fires ? 1 : 0) << "at " << s.time;
        }
    }
}

// A keyboard for the key listeners (the test world has no device backend).
struct Keyboard : engine::InputBackend {
    const char* Name() const override { return "test keyboard"; }
    engine::InputCapabilities Capabilities() const override {
        engine::InputCapabilities c;
        c.keyboard = true;
        return c;
    }
};

class EscClose : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::AddBackend(std::make_unique<Keyboard>());
        world.rt.AddModule(std::make_unique<engine::UiModule>());
    }
    void Make() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        auto* viewObject = engine::GameObject::Create("Keys", canvas->transform());
        viewObject->AddComponent<engine::RectTransform>();
        view = viewObject->AddComponent<engine::UIView>();
        auto* inner = engine::GameObject::Create("Inner", viewObject->transform());
        inner->AddComponent<engine::RectTransform>();
        closer = inner->AddComponent<KeyPress::EscCloseContainer>();
        closer->additionalEventToPerform.AddListener([this] { ++extra; });
        world.Frames(1);
    }
    void Escape() {
        world.Tap(engine::KeyCode::Escape);
        world.Frames(15);  // the hide animation
    }

    World world;
    engine::UIView* view = nullptr;
    engine::Ref<KeyPress::EscCloseContainer> closer;  // reads null once the component is gone
    int extra = 0;
};

TEST_F(EscClose, EscapeClosesTheOpenViewOnlyWhileItIsShown) {
    PlatformOverride desktop{false};
    Make();
    EXPECT_EQ(closer->_linkedContiner.Get(), view);
    Escape();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(extra, 1);
    EXPECT_FALSE(closer->enabled()) << "the hidden view switched it off";
    Escape();
    EXPECT_EQ(extra, 1) << "a closed view ignores Escape";
    view->Show(false);
    world.Frames(1);
    EXPECT_TRUE(closer->enabled());
    Escape();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(extra, 2);
}

TEST_F(EscClose, AGoneComponentLeavesNoHookOnItsView) {
    {
        PlatformOverride phone{true};
        Make();  // removes itself on a phone
    }
    EXPECT_FALSE(closer);
    EXPECT_TRUE(view->onHidden.empty());
    EXPECT_TRUE(view->onShown.empty());
    view->Hide(false);
    view->Show(false);
    world.Frames(1);

    PlatformOverride desktop{false};
    Make();
    EXPECT_FALSE(view->onHidden.empty());
    engine::Object::Destroy(closer->gameObject());
    world.Frames(1);
    EXPECT_TRUE(view->onHidden.empty()) << "destroyed before its view: unhooked";
    view->Hide(false);
    world.Frames(1);
}

}  // namespace

namespace {

TEST_F(EscClose, KeyListenersFireOnTheirKeyOnlyWithAKeyboard) {
    auto* go = engine::GameObject::Create("Keys");
    auto* tab = go->AddComponent<KeyPress::TabKeyListener>();
    auto* space = go->AddComponent<KeyPress::SpaceKeyPress>();
    int tabs = 0, spaces = 0;
    tab->eventToPerform.AddListener([&] { ++tabs; });
    space->eventToPerform.AddListener([&] { ++spaces; });
    world.Frames(1);
    world.Tap(engine::KeyCode::Tab);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(spaces, 0);
    world.Key(engine::KeyCode::Space, true);
    world.Frames(3);  // held: fires once, on the way down
    world.Key(engine::KeyCode::Space, false);
    EXPECT_EQ(spaces, 1);

    // Without a keyboard (a phone) nothing fires.
    engine::Input::Reset();
    world.Tap(engine::KeyCode::Tab);
    EXPECT_EQ(tabs, 1);
}

TEST(ControlSwitchButtons, HiddenWhereTheyHaveNothingToSwitch) {
    World world;
    {
        PlatformOverride desktop{false};
        auto* go = engine::GameObject::Create("ChangeControls");
        go->AddComponent<ChangeControlsBtn>();
        world.Frames(1);
        EXPECT_FALSE(go->activeSelf()) << "no touch schemes on a desktop";
    }
    {
        auto* race = engine::GameObject::Create("Race");
        race->AddComponent<RaceController>();
        auto* go = engine::GameObject::Create("FreeCam");
        auto* button = go->AddComponent<SwitchControllerBtn>();
        engine::Ref<SwitchControllerBtn> ref(button);
        world.Frames(2);
        EXPECT_FALSE(ref) << "no free camera during a race";
    }
}

TEST(ControlSwitchButtons, OnScreenButtonDrivesItsControlAndLetsGoWhenDisabled) {
    World world;
    auto* go = engine::GameObject::Create("South");
    auto* button = go->AddComponent<OnScreenButtonCustom>();
    button->m_ControlPath = "<Gamepad>/buttonSouth";
    button->OnPointerDown({});
    EXPECT_EQ(engine::Input::GetVirtualControl("<Gamepad>/buttonSouth"), 1.0f);
    EXPECT_TRUE(button->Pressed());
    go->SetActive(false);
    EXPECT_EQ(engine::Input::GetVirtualControl("<Gamepad>/buttonSouth"), 0.0f);
    EXPECT_FALSE(button->Pressed());
}

}  // namespace
