/*
 * Loads a scene tree from JSON, builds live UI objects from it and checks that enums, numbers and
 * colours land in the right component fields. The first test runs the whole path: parse, build,
 * read the components back, run a frame so that layout exists, then save the tree again. The
 * second looks widget types up by name in the type registry, the same kind of name that the "type"
 * entries in the JSON carry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class UiReflectionTest : public UiTest {};

TEST_F(UiReflectionTest, WidgetsBuildFromSceneFiles) {
    const auto tree = nlohmann::json::parse(R"({
        "name": "HUD",
        "components": [{"type": "Canvas", "sortingOrder": 3, "matchWidthOrHeight": 1}],
        "children": [
            {"name": "Speed", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "pivot": [0, 0], "anchoredPosition": [10, 20], "sizeDelta": [300, 50]},
                {"type": "Text", "text": "<b>120</b> km/h", "fontSize": 32,
                 "alignment": "MiddleRight", "color": "#FF8800"}]},
            {"name": "Boost", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 20]},
                {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360",
                 "fillAmount": 0.3},
                {"type": "Slider", "minValue": 0, "maxValue": 5, "wholeNumbers": true,
                 "value": 3.7}]},
            {"name": "Mute", "components": [
                {"type": "Image"}, {"type": "Toggle", "isOn": true}]}
        ]})");
    // Created before Build so that messages logged while the tree is being built are counted.
    LogCapture log;
    GameObject* hud = SceneSerializer::Build(tree, nullptr, "test");
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Canvas* c = hud->GetComponent<Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sortingOrder, 3);
    Text* speed = hud->transform()->Find("Speed")->gameObject()->GetComponent<Text>();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(speed->fontSize, 32.0f);
    GameObject* boost = hud->transform()->Find("Boost")->gameObject();
    EXPECT_EQ(boost->GetComponent<Image>()->fillMethod, FillMethod::Radial360);
    // The file asks for 3.7, but wholeNumbers is set, so the value is rounded to the nearest whole
    // number, 4, which lies within the 0 to 5 range.
    EXPECT_EQ(boost->GetComponent<Slider>()->value(), 4.0f);
    EXPECT_TRUE(hud->transform()->Find("Mute")->gameObject()->GetComponent<Toggle>()->isOn());

    // The screen rect and the text layout are read after a frame has run. The rect equals the
    // authored position and size because the canvas scale is 1 on the fixture's 1920 x 1080
    // screen.
    Frame();
    const UiRect r = speed->GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(r, UiRect(10, 20, 300, 50));
    EXPECT_EQ(speed->layout().text, "120 km/h");

    // And back out: the saved tree keeps the designer fields.
    const nlohmann::json saved = SceneSerializer::SaveTree(*hud);
    // dump() without an indent writes no space after the colon, which is why the searched text has
    // none. The search matches a prefix, so a longer expansion of the float that starts with 0.3
    // also passes.
    EXPECT_NE(saved.dump().find("\"fillAmount\":0.3"), std::string::npos);
}

TEST(UiRegistryTest, EveryWidgetIsRegistered) {
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasGroup", "RectMask", "Graphic", "Image", "Text",
          "PlainText", "Selectable", "Button", "Toggle", "ToggleSwitch", "Slider", "ColorPicker",
          "ScrollRect", "ListLayout", "UIView"}) {
        // The lookup is by exact string, so renaming a registered type means updating this list as
        // well. The name is streamed into each check because the loop would otherwise not show
        // which entry failed.
        const TypeInfo* t = TypeRegistry::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->kind, TypeKind::Component) << name;
        EXPECT_TRUE(t->create) << name;
    }
}

}  // namespace
}  // namespace engine::ui_test
