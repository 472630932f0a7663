/*
 * Checks where rects end up: anchors and pivots within a parent, local scale, canvas scale for
 * different screens, and a scrolling list. The first tests set fields and call Layout directly,
 * without running a frame. The scroll tests share a list taller than its view and drive it with
 * the mouse, so layout, input, clipping and clicks are exercised together. Rects have their origin
 * at the bottom-left with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/ListLayout.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class LayoutTest : public UiTest {};

// The size is the anchor span times the parent size plus sizeDelta, and the pivot sits at the
// anchor point plus the position. For the top-right case the anchor is (500, 250), the pivot lands
// on (490, 240), and a 40 x 20 rect ending there starts at (450, 220). For the stretched case the
// width is 400 - 10 = 390 and the height 200 - 10 = 190.
struct AnchorCase {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;  // inside a 400 x 200 parent at (100, 50)
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    const AnchorCase cases[] = {
        // Fixed size centred.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        // Top-right corner, pivot there, pulled in by 10.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 220, 40, 20}},
        // Stretched with 5 of margin on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, {105, 55, 390, 190}},
        // Bottom bar: full width, 30 high, on the bottom edge.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 50, 400, 30}},
        // Left half.
        {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 50, 200, 200}},
    };
    GameObject* parent = MakeElement("Panel", canvas, {100, 50, 400, 200});
    GameObject* child = GameObject::Create("Child", parent->transform());
    // This local hides the fixture's Runtime of the same name for the rest of the test.
    RectTransform* rt = child->AddComponent<RectTransform>();
    for (const AnchorCase& c : cases) {
        // One child serves all the cases, so each pass overwrites all five inputs and nothing
        // carries over from the previous case.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        ui->Layout();
        EXPECT_EQ(rt->rect(), c.expected) << "at " << c.expected.x << "," << c.expected.y;
    }
}

TEST_F(LayoutTest, ScaleAppliesAboutThePivotToChildrenToo) {
    GameObject* panel = MakeElement("Panel", canvas, {100, 100, 200, 100});
    RectTransform* prt = panel->GetComponent<RectTransform>();
    // MakeElement put the pivot at the bottom-left corner. Moving it to the centre needs a new
    // position too, or the panel would shift by half its size.
    prt->pivot = {0.5f, 0.5f};
    prt->anchoredPosition = {200, 150};  // centre stays at (200, 150)
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject* child = GameObject::Create("Child", panel->transform());
    RectTransform* crt = child->AddComponent<RectTransform>();
    crt->SetFill();
    ui->Layout();
    // Half of 200 x 100 is 100 x 50, and centred on (200, 150) that starts at (150, 125). The
    // child fills the panel, so it gets the same rect and the same scale.
    EXPECT_EQ(prt->rect(), UiRect(150, 125, 100, 50));
    EXPECT_EQ(crt->rect(), UiRect(150, 125, 100, 50));
    EXPECT_EQ(crt->pixelScale(), Vec2(0.5f, 0.5f));
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

// A match of 0 follows the width ratio and 1 the height ratio. Values between blend them
// geometrically: 3840 x 1080 has ratios 2 and 1, so 0.5 gives the square root of 2 and not 1.5.
TEST_F(LayoutTest, CanvasScalesWithTheScreen) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{3840, 2160}, 0.0f, 2.0f},
        {{3840, 2160}, 1.0f, 2.0f},       {{3840, 1080}, 0.0f, 2.0f},
        {{3840, 1080}, 1.0f, 1.0f},       {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
    };
    RectTransform* rt = MakeElement("Corner", canvas, {0, 0, 0, 0})->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 100};
    for (const ScaleCase& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        ui->SetScreenSize(c.screen);
        ui->Layout();
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.expected, 1e-5f);
        // Anchored to the top-right corner of the screen whatever the scale.
        EXPECT_NEAR(rt->screenRect().xMax(), c.screen.x, 1e-2f);
        EXPECT_NEAR(rt->screenRect().yMax(), c.screen.y, 1e-2f);
        // The authored 100 units become 200 screen pixels at scale 2.
        EXPECT_NEAR(rt->screenRect().width, 100.0f * c.expected, 1e-2f);
    }
}

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first, since it creates the canvas that the list is parented to.
        UiTest::SetUp();
        GameObject* view = MakeElement("List", canvas, {100, 100, 300, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = GameObject::Create("Content", view->transform());
        RectTransform* crt = content->AddComponent<RectTransform>();
        // The content is stretched across the view and hangs from its top edge with its pivot
        // there. It therefore grows downwards, and anchoredPosition.y is the distance scrolled
        // from the top.
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        // The height starts at zero and is supplied by the list layout.
        crt->sizeDelta = {0, 0};
        ListLayout* list = content->AddComponent<ListLayout>();
        list->spacing = 10.0f;
        scroll->content = crt;
        for (int i = 0; i < 10; ++i) {  // 10 rows of 90 + 9 gaps of 10 = 990 high
            // The width is left at zero because the list stretches rows to its own width, while
            // the height of 90 is kept.
            rows.push_back(MakeButton("Row", list, {0, 0, 0, 90}));
        }
        clicks = CountClicks(rows[0]);
        // Runs layout once so that tests start with the rows in place.
        Frame();
    }
    ScrollRect* scroll = nullptr;
    std::vector<Button*> rows;
    std::shared_ptr<int> clicks;
};

TEST_F(ScrollTest, ListStacksRowsTopDown) {
    const UiRect first = rows[0]->GetComponent<RectTransform>()->rect();
    const UiRect second = rows[1]->GetComponent<RectTransform>()->rect();
    // The view's top edge is at 100 + 400 = 500. The first row starts at 500 - 90 = 410, and the
    // second at 410 - 10 - 90 = 310.
    EXPECT_EQ(first, UiRect(100, 410, 300, 90));
    EXPECT_EQ(second, UiRect(100, 310, 300, 90));
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 990.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
}

TEST_F(ScrollTest, DragMovesTheContentWithinItsEnds) {
    Press({250, 450});
    MoveTo({250, 500});
    MoveTo({250, 650});
    Release({250, 650});
    // The pointer went up from 450 to 650, and the content follows it by the same 200.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 200.0f);
    // A drag that started on a row does not click it.
    EXPECT_EQ(*clicks, 0);
    // Far past the end it stops with the last row at the bottom.
    Press({250, 200});
    MoveTo({250, 300});
    MoveTo({250, 1000});
    Release({250, 1000});
    // The drag asks for 800 more on top of 200, but the end is the content height minus the view
    // height: 990 - 400 = 590.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 590.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);
    EXPECT_EQ(rows[9]->GetComponent<RectTransform>()->rect().y, 100.0f);
    // And back above the top it stops at the start.
    scroll->ScrollBy({0, -5000});
    // 590 - 5000 would be far below zero, so the position is held at 0.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollTest, WheelScrollsAndRowsOutsideTheViewCannotBeHit) {
    devices().MoveMouseTo({250, 300});
    devices().ScrollMouse({0, -2});
    Frame();
    // A negative wheel step scrolls towards the end of the list, each step by scrollSensitivity.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 2 * scroll->scrollSensitivity);
    // Row 0 now sits partly above the list: the hidden part is clipped away.
    const UiRect r0 = rows[0]->GetComponent<RectTransform>()->screenRect();
    ASSERT_GT(r0.yMax(), 500.0f);
    EXPECT_EQ(ui->eventSystem().Raycast({250, 510}), nullptr);
    EXPECT_NE(ui->eventSystem().Raycast({250, 495}), nullptr);
    // Row 0's bottom edge is now at 410 + 2 x scrollSensitivity, so this click lands on it as long
    // as that stays at or below 495. A much larger sensitivity would need another test point.
    Click({250, 495});
    EXPECT_EQ(*clicks, 1);
}

}  // namespace
}  // namespace engine::ui_test
