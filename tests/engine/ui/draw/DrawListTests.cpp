/*
 * Checks the draw list that the UI produces, from the triangles of a single image up to whole
 * canvases. The geometry test calls AddImageGeometry directly and measures the result with the
 * helpers Area, AllInside and Covered. The other tests build widgets, run a frame so that the list
 * or text layout is filled in, and then inspect commands, vertices, clip rects or resolved text.
 * Positions have y pointing up, while texture v runs down from the top edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/widgets/ImageGeometry.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

// Area covered by a list's triangles (they never overlap within one image).
float Area(const UiDrawList& list) {
    float area = 0.0f;
    // Written as i + 2 < size because the count is unsigned: size - 2 would wrap to a huge number
    // for an empty list.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position;
        const Vec2 b = list.vertices[list.indices[i + 1]].position;
        const Vec2 c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes the
        // winding order irrelevant: legs of 200 and 100 give 10000 either way round.
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

// Checking the corners is enough, since a triangle whose corners lie in a rectangle lies in it
// entirely. The small margin absorbs float rounding. A list without vertices passes, so pair this
// with a check that something was drawn.
bool AllInside(const UiDrawList& list, const UiRect& r) {
    for (const UiVertex& v : list.vertices) {
        if (v.position.x < r.xMin() - 1e-3f || v.position.x > r.xMax() + 1e-3f ||
            v.position.y < r.yMin() - 1e-3f || v.position.y > r.yMax() + 1e-3f) {
            return false;
        }
    }
    return true;
}

// The meaning of origin depends on the method. In the cases below, Horizontal starts at the left
// for 0 and the right for 1, Vertical at the bottom for 0 and the top for 1, and Radial360 at the
// bottom for 0, the right for 1 and the top for 2.
struct FillCase {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    Vec2 coveredPoint;    // must be inside the filled part
    Vec2 uncoveredPoint;  // must not
};

// Tells whether p lies in one of the triangles. Each cross product says on which side of an edge p
// is, and p is outside when the signs are mixed. For the triangle (0, 0), (200, 0), (200, 100),
// the point (150, 25) gives 5000, 5000, 10000 and is inside, while (50, 75) gives 15000, 15000,
// -10000 and is outside. Either winding works, and a point on an edge counts as covered.
bool Covered(const UiDrawList& list, Vec2 p) {
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position;
        const Vec2 b = list.vertices[list.indices[i + 1]].position;
        const Vec2 c = list.vertices[list.indices[i + 2]].position;
        const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b),
                    d3 = Vec2::Cross(a - c, p - c);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(ImageGeometryTest, FilledImagesCoverTheirShareOfTheRect) {
    const UiRect r(0, 0, 200, 100);  // centre (100, 50)
    // The two points straddle the edge of the fill. Horizontal 0.25 of a 200 wide rect fills 50:
    // from the left x = 10 is in and x = 60 is out, and from the right the fill starts at 150, so
    // 190 is in and 140 is out.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0.25f, 0, true, {10, 50}, {60, 50}},
        {FillMethod::Horizontal, 0.25f, 1, true, {190, 50}, {140, 50}},
        {FillMethod::Vertical, 0.5f, 0, true, {100, 10}, {100, 60}},
        {FillMethod::Vertical, 0.5f, 1, true, {100, 90}, {100, 40}},
        // From the top, clockwise a quarter: the top-right quadrant.
        {FillMethod::Radial360, 0.25f, 2, true, {150, 75}, {50, 75}},
        // From the top, counter-clockwise a quarter: the top-left quadrant.
        {FillMethod::Radial360, 0.25f, 2, false, {50, 75}, {150, 75}},
        // From the bottom, clockwise three quarters: all but the bottom-right quadrant.
        {FillMethod::Radial360, 0.75f, 0, true, {150, 75}, {150, 25}},
        {FillMethod::Radial360, 0.6f, 1, true, {100, 10}, {150, 90}},
    };
    for (const FillCase& c : cases) {
        // Adds the case's parameters to the failure messages raised in this pass of the loop.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount << " "
                                        << c.origin << " " << c.clockwise);
        UiDrawList list;
        AddImageGeometry(list, r, ImageType::Filled, c.method, c.amount, c.origin, c.clockwise,
                         Color::White(), {});
        EXPECT_TRUE(AllInside(list, r));
        EXPECT_TRUE(Covered(list, c.coveredPoint));
        EXPECT_FALSE(Covered(list, c.uncoveredPoint));
        // Quarter turns split the rect into equal quadrants of 5000, so the share of the turn is
        // also the share of the area. At 0.6 the two differ, so that radial case is checked by its
        // points alone.
        if (c.method != FillMethod::Radial360 || c.amount == 0.25f || c.amount == 0.75f) {
            EXPECT_NEAR(Area(list), r.width * r.height * c.amount, 1e-1f);
        }
        // uv follows position: top-left (0, 0), bottom-right (1, 1).
        for (const UiVertex& v : list.vertices) {
            // A partial fill cuts the picture instead of squeezing it: the right edge of a 0.25
            // horizontal fill is at x = 50 and has u = 0.25.
            EXPECT_NEAR(v.uv.x, v.position.x / r.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, 1.0f - v.position.y / r.height, 1e-4f);
        }
    }
    // An amount of zero or less must produce no triangles at all.
    for (float amount : {0.0f, -1.0f}) {
        UiDrawList list;
        AddImageGeometry(list, r, ImageType::Filled, FillMethod::Radial360, amount, 0, true,
                         Color::White(), {});
        EXPECT_TRUE(list.indices.empty());
    }
    UiDrawList full;
    AddImageGeometry(full, r, ImageType::Filled, FillMethod::Radial360, 1.0f, 0, true,
                     Color::White(), {});
    // A full circle has to close up into the whole rect, 20000 in area, with no missing or doubled
    // wedge.
    EXPECT_NEAR(Area(full), r.width * r.height, 1e-1f);
}

class DrawListTest : public UiTest {};

TEST_F(DrawListTest, ImagesBatchByTextureInHierarchyOrder) {
    GameObject* a = MakeElement("A", canvas, {10, 10, 100, 50});
    Image* ia = a->AddComponent<Image>();
    ia->color = Color::Red();
    GameObject* b = MakeElement("B", canvas, {20, 20, 100, 50});
    Image* ib = b->AddComponent<Image>();
    ib->color = Color::Blue();
    GameObject* c = MakeElement("C", canvas, {30, 30, 100, 50});
    c->AddComponent<Image>()->sprite = "ui/panel";
    Frame();

    const UiDrawList& list = ui->drawList();
    EXPECT_EQ(list.screenSize, Vec2(1920, 1080));
    ASSERT_EQ(list.commands.size(), 2u);  // A and B share "no texture", C has a sprite
    EXPECT_EQ(list.commands[0].texture.kind, UiTextureKind::None);
    // Two quads of two triangles each, so 2 x 6 indices in one command.
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture.kind, UiTextureKind::Sprite);
    ASSERT_EQ(list.sprites.size(), 1u);
    // For a sprite, the texture id is an index into the list's own sprite table.
    EXPECT_EQ(list.sprites[list.commands[1].texture.id], "ui/panel");
    // Four vertices per quad in drawing order: A has 0 to 3, B has 4 to 7 and C has 8 to 11.
    // Within a quad the first is the bottom-left corner and the last the top-left.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].color, Color::Red());
    EXPECT_EQ(list.vertices[4].color, Color::Blue());
    EXPECT_EQ(list.vertices[0].position, Vec2(10, 10));
    // Sprite quads: v = 0 at the top edge.
    EXPECT_EQ(list.vertices[8].uv, Vec2(0, 1));   // bottom-left
    EXPECT_EQ(list.vertices[11].uv, Vec2(0, 0));  // top-left
}

TEST_F(DrawListTest, GroupsFadeAndMasksClip) {
    GameObject* panel = MakeElement("Panel", canvas, {100, 100, 200, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<RectMask>();
    // Inner spans x from 150 to 550 on screen and so reaches past the panel's right edge at 300,
    // which gives the mask something to cut.
    GameObject* inner = MakeElement("Inner", panel, {50, 50, 400, 40});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<Image>();
    Frame();
    const UiDrawList& list = ui->drawList();
    // The panel has no graphic of its own, so the one command belongs to Inner.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clipped);
    // The clip is the panel's rect in screen coordinates, not Inner's.
    EXPECT_EQ(list.commands[0].clip, UiRect(100, 100, 200, 200));
    // Nested groups multiply: 0.5 x 0.5 = 0.25 on an opaque image.
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);
}

TEST_F(DrawListTest, TextDrawsGlyphQuadsFromTheAtlas) {
    GameObject* go = MakeElement("Title", canvas, {100, 100, 600, 100});
    Text* t = go->AddComponent<Text>();
    t->text = "Lap <color=red>1</color>";
    t->fontSize = 40.0f;
    t->alignment = TextAnchor::MiddleCenter;
    Frame();
    const UiDrawList& list = ui->drawList();
    ASSERT_NE(list.atlas, nullptr);
    EXPECT_EQ(list.atlas, &ui->atlas());
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.kind, UiTextureKind::GlyphAtlas);
    EXPECT_EQ(list.vertices.size(), 4u * 4u);  // L, a, p, 1 (the space draws nothing)
    // The glyphs sit in the middle of the rect, inside it.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    EXPECT_GT(minX, 100.0f);
    EXPECT_LT(maxX, 700.0f);
    // The rect runs from 100 to 700 across and 100 to 200 up, so its centre is (400, 150). The
    // tolerances are loose because the ink of the glyphs does not fill their advances and line
    // height evenly.
    EXPECT_NEAR((minX + maxX) * 0.5f, 400.0f, 8.0f);
    EXPECT_NEAR((minY + maxY) * 0.5f, 150.0f, 12.0f);
    // Vertices follow the order of the text, so the last one belongs to the tagged "1" and the
    // first to the untagged "L".
    EXPECT_EQ(list.vertices.back().color, Color::Red());
    EXPECT_EQ(list.vertices.front().color, Color::White());
    EXPECT_GT(ui->atlas().GlyphCount(), 0);
}

TEST_F(DrawListTest, BestFitShrinksToTheRectWithinTheMaximum) {
    Text* longText = MakeElement("Long", canvas, {0, 0, 200, 60})->AddComponent<Text>();
    longText->text = "A very long label that cannot possibly fit at the largest size";
    longText->fontSize = 48.0f;
    longText->bestFit = true;
    longText->bestFitMinSize = 6.0f;
    Text* shortText = MakeElement("Short", canvas, {0, 100, 400, 100})->AddComponent<Text>();
    shortText->text = "Go";
    shortText->fontSize = 30.0f;
    shortText->bestFit = true;
    Frame();
    EXPECT_LT(longText->resolvedFontSize(), 48.0f);
    EXPECT_GE(longText->resolvedFontSize(), 6.0f);
    EXPECT_LE(longText->layout().height, 60.0f);
    // One size up would not have fitted.
    Text probe;
    // The probe belongs to no GameObject and is laid out by hand with the same shaper and the same
    // 200 x 60 box. Being taller than 60 at one unit more shows that best fit did not stop too
    // early.
    probe.text = longText->text;
    probe.fontSize = longText->resolvedFontSize() + 1.0f;
    EXPECT_GT(probe.Layout(ui->shaper(), 200, 60, 1.0f).height, 60.0f);
    EXPECT_EQ(shortText->resolvedFontSize(), 30.0f);  // never grows past fontSize
}

TEST_F(DrawListTest, PlainTextShowsTagsAsWritten) {
    Text* rich = MakeElement("Rich", canvas, {0, 0, 800, 60})->AddComponent<Text>();
    rich->text = "<b>x</b>";
    // Held as a Text pointer, so the checks below go through the same interface for both labels.
    Text* plain = MakeElement("Plain", canvas, {0, 100, 800, 60})->AddComponent<PlainText>();
    plain->text = "<b>x</b>";
    plain->richText = true;  // has no effect on a plain label
    Frame();
    EXPECT_EQ(rich->layout().text, "x");
    EXPECT_EQ(plain->layout().text, "<b>x</b>");
}

}  // namespace
}  // namespace engine::ui_test
