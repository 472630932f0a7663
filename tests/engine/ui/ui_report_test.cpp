// What a run's report says the UI shows: the views shown and the visible labels by path.
// Hidden, faded, scaled-away and switched-off labels are left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPaths.h"
#include "engine/ui/UiReport.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

// Builds a small UI under the fixture's canvas, runs frames so that it is laid out, then compares
// what UiReport and UiPaths say with literal values. Labels made by the helper get their path from
// the object names between canvas and label, so the names chosen in a test are part of its
// expected result. Changes to the tree must come before the frame that is meant to pick them up.
class UiReportTest : public UiTest {
protected:
    Text* Label(const std::string& name, Component* parent, const std::string& text) {
        auto* t = MakeElement(name, parent, UiRect(0, 0, 200, 40))->AddComponent<Text>();
        t->text = text;
        return t;
    }
};

TEST_F(UiReportTest, ListsShownViewsAndVisibleLabelsByPath) {
    auto* menu = MakeElement("Menu", canvas, UiRect(0, 0, 800, 600))->AddComponent<UIView>();
    auto* shop = MakeElement("Shop", canvas, UiRect(0, 0, 800, 600))->AddComponent<UIView>();
    Label("Title", menu, "Garage");
    Label("Price", shop, "1500");
    // The label itself stays opaque; only the group above it goes to alpha 0, so leaving it out
    // depends on the parent's fade.
    Label("Faded", MakeElement("Group", canvas, UiRect(0, 0, 10, 10))->AddComponent<CanvasGroup>(),
          "ghost")
        ->GetComponentInParent<CanvasGroup>()
        ->alpha = 0.0f;
    Label("Popped", canvas, "+250")->transform()->SetLocalScale(Vec3::Zero());
    Label("Off", canvas, "off")->SetEnabled(false);
    Label("Clear", canvas, "clear")->color.a = 0.0f;
    auto* plain = MakeElement("Plain", canvas, UiRect(0, 0, 10, 10))->AddComponent<PlainText>();
    plain->text = "<tag>";
    Label("Twin", canvas, "a");
    // Siblings may share a name: the first keeps the plain path, the second gets "#2".
    Label("Twin", canvas, "b");
    rt.Frame(kDt);
    // Shop is hidden after a frame with both views present, so its "Price" label must drop out
    // along with the view.
    shop->Hide(false);
    rt.Frame(kDt);

    nlohmann::json out;
    UiReport::Describe(out);
    EXPECT_EQ(out["views"], nlohmann::json::array({"Menu"}));
    EXPECT_EQ(out["texts"], (nlohmann::json{{"Canvas/Menu/Title", "Garage"},
                                            {"Canvas/Plain", "<tag>"},
                                            {"Canvas/Twin", "a"},
                                            {"Canvas/Twin#2", "b"}}))
        << out.dump(1);
}

TEST_F(UiReportTest, ClickPointsAreTheCentreOfTheLaidOutRect) {
    MakeElement("Button", canvas, UiRect(100, 200, 40, 20));
    GameObject::Create("Thing");
    auto* never = MakeElement("Never", canvas, UiRect(0, 0, 10, 10));
    // Switched off before the first frame, so it is never laid out, yet PathOf still names it.
    never->SetActive(false);
    rt.Frame(kDt);
    std::string why;
    // Centre: 100 + 40/2 = 120 and 200 + 20/2 = 210.
    EXPECT_EQ(UiPaths::ClickPoint("Canvas/Button", why), Vec2(120.0f, 210.0f));
    // The last argument is a fraction of the rect from its bottom-left corner: (1, 0) gives 100 +
    // 40 = 140 and 200 + 0 = 200.
    EXPECT_EQ(UiPaths::ClickPoint("Canvas/Button", why, Vec2(1.0f, 0.0f)), Vec2(140.0f, 200.0f));
    EXPECT_FALSE(UiPaths::ClickPoint("Canvas/Nope", why));
    EXPECT_EQ(why, "names nothing");
    EXPECT_FALSE(UiPaths::ClickPoint("Thing", why));
    EXPECT_EQ(why, "names an object that is not a UI element");
    EXPECT_FALSE(UiPaths::ClickPoint("Canvas/Never", why));
    EXPECT_EQ(why, "names a UI element that has never been on screen");
    EXPECT_EQ(UiPaths::PathOf(never), "Canvas/Never");
}

}  // namespace
}  // namespace engine::ui_test
