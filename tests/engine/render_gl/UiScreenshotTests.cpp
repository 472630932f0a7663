// A small menu built from the UI components (canvas, buttons with labels, a slider, labels in
// Latin, Cyrillic, Chinese and Arabic script), laid out and turned into a draw list by the
// UiModule and drawn offscreen by the GL backend, then checked through pixel statistics: the
// buttons are their colour where their rects are, each label's text is inside its rect and
// nowhere around it, and the slider's fill is as long as its value says.
//
// CARSANDBOX_GL_TEST_IMAGES=<folder> keeps the screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const Color kBackground(0.08f, 0.09f, 0.12f, 1.0f);

std::shared_ptr<FontCollection> Fonts() {
    static std::shared_ptr<FontCollection> fonts = [] {
        auto f = std::make_shared<FontCollection>();
        f->AddDefaultChain();
        return f;
    }();
    return fonts;
}

struct Label {
    Text* text;
    UiRect rect;
    Color background;  // what is behind the label
};

class GlUiScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        ui = static_cast<UiModule*>(rt.AddModule(std::make_unique<UiModule>(Fonts())));
        ui->processInput = false;
        ui->SetScreenSize({float(kWidth), float(kHeight)});
        Canvas* canvas = GameObject::Create("Menu")->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;  // a canvas unit is a pixel
        root = canvas;

        const char* names[3] = {"Start", "Garage", "Quit"};
        const Color colors[3] = {Color(0.75f, 0.15f, 0.15f, 1.0f), Color(0.15f, 0.6f, 0.2f, 1.0f),
                                 Color(0.15f, 0.3f, 0.8f, 1.0f)};
        for (int i = 0; i < 3; ++i) {
            const UiRect rect(40.0f + 200.0f * i, 270.0f, 160.0f, 50.0f);
            GameObject* go = Element(names[i], root, rect);
            go->AddComponent<engine::Image>()->color = colors[i];
            go->AddComponent<Button>();
            buttons.push_back({rect, colors[i]});
            Text* label = Element(std::string(names[i]) + " label", go->transform(),
                                  UiRect(0, 0, rect.width, rect.height))
                              ->AddComponent<Text>();
            label->text = names[i];
            label->fontSize = 24.0f;
            label->alignment = TextAnchor::MiddleCenter;
            label->raycastTarget = false;
            buttonLabels.push_back({label, rect, colors[i]});
        }

        const char* words[4] = {"Speed", "Скорость", "速度", "السرعة"};
        const UiRect rects[4] = {UiRect(40, 190, 240, 40), UiRect(40, 120, 240, 40),
                                 UiRect(40, 50, 240, 40), UiRect(360, 50, 240, 40)};
        for (int i = 0; i < 4; ++i) {
            Text* t = Element(std::string("Label ") + std::to_string(i), root, rects[i])
                          ->AddComponent<Text>();
            t->text = words[i];
            t->fontSize = 28.0f;
            t->alignment = TextAnchor::MiddleCenter;
            labels.push_back({t, rects[i], kBackground});
        }

        sliderRect = UiRect(360, 150, 240, 30);
        GameObject* track = Element("Volume", root, sliderRect);
        track->AddComponent<engine::Image>()->color = kTrack;
        slider = track->AddComponent<Slider>();
        GameObject* fill = Element("Fill", track->transform(), UiRect(0, 0, 0, 0));
        fill->AddComponent<engine::Image>()->color = kFill;
        fill->GetComponent<engine::Image>()->raycastTarget = false;
        slider->fillRect = fill->GetComponent<RectTransform>();
    }
    void TearDown() override {
        if (GlHarness::Get().backend) GlHarness::Get().backend->SetUiSource(nullptr);
    }

    // An element whose rect is `rect` in its parent (anchored and pivoted bottom-left).
    GameObject* Element(const std::string& name, Component* parent, UiRect rect) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>()->SetAnchored({0.0f, 0.0f}, {rect.x, rect.y},
                                                       {rect.width, rect.height});
        return go;
    }
    GameObject* Element(const std::string& name, Transform* parent, UiRect rect) {
        return Element(name, static_cast<Component*>(parent), rect);
    }

    // One frame of the UI (layout and draw list), drawn over an empty 3D view.
    Image Shoot() {
        rt.Frame(1.0f / 60.0f);
        scene.view.environment.skyColor = kBackground;
        GlHarness::Get().backend->SetUiSource([this] { return &ui->drawList(); });
        return scene.Render();
    }

    // Share of the pixels of `r` (inset by `inset`) within 0.03 of `c`.
    static float ShareOf(const Image& img, UiRect r, Color c, int inset) {
        int n = 0, hit = 0;
        for (int y = int(r.y) + inset; y < int(r.y + r.height) - inset; ++y)
            for (int x = int(r.x) + inset; x < int(r.x + r.width) - inset; ++x, ++n)
                if (Distance(img.At(x, y), c) < 0.03f) ++hit;
        return n ? float(hit) / float(n) : 0.0f;
    }
    // Pixels far from `background` (text) inside `r`, and in a ring `ring` pixels wide round it.
    static void CountInk(const Image& img, UiRect r, Color background, int ring, int& inside,
                         int& around) {
        inside = around = 0;
        for (int y = int(r.y) - ring; y < int(r.y + r.height) + ring; ++y)
            for (int x = int(r.x) - ring; x < int(r.x + r.width) + ring; ++x) {
                const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (Distance(img.At(x, y), background) > 0.25f) ++(in ? inside : around);
            }
    }
    // Fill-coloured pixels along the slider's middle row.
    int FillLength(const Image& img) const {
        int n = 0;
        const int y = int(sliderRect.y + sliderRect.height / 2);
        for (int x = int(sliderRect.x); x < int(sliderRect.x + sliderRect.width); ++x)
            if (Distance(img.At(x, y), kFill) < 0.03f) ++n;
        return n;
    }

    const Color kTrack = Color(0.3f, 0.3f, 0.32f, 1.0f);
    const Color kFill = Color(0.95f, 0.8f, 0.1f, 1.0f);
    Runtime rt;
    TestScene scene{kWidth, kHeight};  // an empty 3D view under the UI
    UiModule* ui = nullptr;
    Component* root = nullptr;
    struct ButtonInfo {
        UiRect rect;
        Color color;
    };
    std::vector<ButtonInfo> buttons;
    std::vector<Label> buttonLabels;
    std::vector<Label> labels;
    Slider* slider = nullptr;
    UiRect sliderRect;
};

TEST_F(GlUiScreenshot, MenuIsDrawnWhereItsComponentsAre) {
    slider->SetValue(0.3f);
    const Image img = Shoot();
    ASSERT_EQ(img.width, kWidth);
    EXPECT_GT(GlHarness::Get().backend->lastFrame().uiTriangles, 50);

    // The scripts really were shaped, each with glyphs its font has (no boxes).
    for (const Label& l : labels) {
        ASSERT_FALSE(l.text->layout().glyphs.empty()) << l.text->text;
        EXPECT_EQ(l.text->layout().missingGlyphs, 0) << l.text->text;
    }
    EXPECT_TRUE(labels[3].text->layout().runs.front().rightToLeft) << "Arabic runs right to left";
    EXPECT_NE(labels[0].text->layout().glyphs.front().face,
              labels[3].text->layout().glyphs.front().face)
        << "Latin and Arabic come from different fonts";

    for (const ButtonInfo& b : buttons) {
        // Mostly the button's colour (the label takes the rest), the background right round it.
        EXPECT_GT(ShareOf(img, b.rect, b.color, 2), 0.6f);
        const UiRect outside(b.rect.x - 6, b.rect.y - 6, b.rect.width + 12, b.rect.height + 12);
        int n = 0, background = 0;
        for (int y = int(outside.y); y < int(outside.y + outside.height); ++y)
            for (int x = int(outside.x); x < int(outside.x + outside.width); ++x) {
                const bool ring = x < b.rect.x - 2 || x >= b.rect.x + b.rect.width + 2 ||
                                  y < b.rect.y - 2 || y >= b.rect.y + b.rect.height + 2;
                if (!ring) continue;
                ++n;
                if (Distance(img.At(x, y), kBackground) < 0.03f) ++background;
            }
        EXPECT_EQ(background, n) << "the button stays inside its rect";
    }
    for (const Label& l : buttonLabels) {
        // White text in the middle of each button.
        int white = 0;
        for (int y = int(l.rect.y); y < int(l.rect.y + l.rect.height); ++y)
            for (int x = int(l.rect.x); x < int(l.rect.x + l.rect.width); ++x)
                if (Luma(img.At(x, y)) > 0.85f) ++white;
        EXPECT_GT(white, 40) << l.text->text;
    }
    for (const Label& l : labels) {
        int inside = 0, around = 0;
        CountInk(img, l.rect, l.background, 8, inside, around);
        EXPECT_GT(inside, 80) << l.text->text;
        EXPECT_EQ(around, 0) << l.text->text;
    }
    // The slider: track colour where the fill does not reach.
    const float value = 0.3f;
    EXPECT_NEAR(FillLength(img), value * sliderRect.width, 2.0f);
    const UiRect rest(sliderRect.x + sliderRect.width * value + 3, sliderRect.y,
                      sliderRect.width * (1 - value) - 3, sliderRect.height);
    EXPECT_GT(ShareOf(img, rest, kTrack, 1), 0.98f);
}

TEST_F(GlUiScreenshot, SliderFillFollowsTheValue) {
    int previous = -1;
    for (float value : {0.0f, 0.25f, 0.8f, 1.0f}) {
        slider->SetValue(value);
        const int fill = FillLength(Shoot());
        EXPECT_NEAR(fill, value * sliderRect.width, 2.0f) << "value " << value;
        EXPECT_GT(fill, previous);
        previous = fill;
    }
}

}  // namespace
}  // namespace engine::test
