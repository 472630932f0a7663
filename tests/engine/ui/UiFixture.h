/*
 * Gives each UI test its own Runtime, while the fonts are built once and shared by the whole
 * process. Input is global state, so it is reset both before and after a test. The mouse helpers
 * change the device state first and then run one frame, so the UI has reacted by the time they
 * return. The widget pointers handed out are plain non-owning pointers, and tests never delete
 * them.
 */
#pragma once
// A runtime with input and UI modules on a 1920 x 1080 screen, a canvas at scale 1, and
// helpers that build widgets and press the mouse like a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

namespace engine::ui_test {

inline std::shared_ptr<FontCollection> SharedFonts() {
    // The lambda runs on the first call and later calls return the same collection. As the
    // function is inline, its static is one object across the test sources that include this
    // header.
    static std::shared_ptr<FontCollection> fonts = [] {
        auto f = std::make_shared<FontCollection>();
        f->AddDefaultChain();
        return f;
    }();
    return fonts;
}

class UiTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Input::Reset();
        rt.AddModule(std::make_unique<InputModule>());
        // AddModule takes ownership and returns a pointer to the module just passed in, so the
        // downcast is valid. The pointer stays usable as long as rt lives.
        ui = static_cast<UiModule*>(rt.AddModule(std::make_unique<UiModule>(SharedFonts())));
        ui->SetScreenSize({1920.0f, 1080.0f});
        canvas = MakeCanvas("Canvas", 0);
    }
    // Runs before the members are destroyed, so the runtime still exists here. It keeps a held
    // mouse button from leaking into the next test.
    void TearDown() override { Input::Reset(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = GameObject::Create(name);
        Canvas* c = go->AddComponent<Canvas>();
        // The reference size equals the screen size set in SetUp, so both ratios are 1 and one
        // canvas unit is one screen pixel.
        c->referenceResolution = {1920.0f, 1080.0f};
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A child of `parent` anchored at the parent's bottom-left, its pivot at its own
    // bottom-left: `rect` is then exactly where it lands inside the parent.
    GameObject* MakeElement(const std::string& name, Component* parent, UiRect rect) {
        GameObject* go = GameObject::Create(name, parent->transform());
        RectTransform* r = go->AddComponent<RectTransform>();
        r->SetAnchored({0.0f, 0.0f}, {rect.x, rect.y}, {rect.width, rect.height});
        return go;
    }

    GameObject* MakeElement(const std::string& name, GameObject* parent, UiRect rect) {
        // A transform is itself a Component, so it can stand in as the parent for the overload
        // above.
        return MakeElement(name, parent->transform(), rect);
    }

    Button* MakeButton(const std::string& name, Component* parent, UiRect rect) {
        GameObject* go = MakeElement(name, parent, rect);
        // Added before the Button, so the graphic is already on the object when the Button
        // arrives.
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    InputDevices& devices() { return Input::devices(); }
    void Frame(int count = 1) {
        // The fixed step keeps results independent of how fast the machine runs.
        for (int i = 0; i < count; ++i) rt.Frame(kDt);
    }
    // Leaves the button held. Position and key are both set before the frame, so the press is seen
    // at p and not at the previous cursor position. Follow it with Release, or with MoveTo to
    // drag.
    void Press(Vec2 p) {
        devices().MoveMouseTo(p);
        devices().SetKey(KeyCode::Mouse0, true);
        Frame();
    }
    void MoveTo(Vec2 p) {
        devices().MoveMouseTo(p);
        Frame();
    }
    void Release(Vec2 p) {
        devices().MoveMouseTo(p);
        devices().SetKey(KeyCode::Mouse0, false);
        Frame();
    }
    void Click(Vec2 p) {
        // Press and release each get a frame of their own, so the UI sees the button go down and
        // then up.
        Press(p);
        Release(p);
    }

    Runtime rt;
    UiModule* ui = nullptr;
    Canvas* canvas = nullptr;
};

// Counts a button's clicks.
inline std::shared_ptr<int> CountClicks(Button* b) {
    auto n = std::make_shared<int>(0);
    // The listener holds its own share of the counter, so the count stays valid whether the button
    // or the test lets go first.
    b->onClick.AddListener([n] { ++*n; });
    return n;
}

}  // namespace engine::ui_test
