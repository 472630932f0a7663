/*
 * Checks the atlas that turns shaped glyphs into pixels and caches them. Each test makes its own
 * small atlas, shapes a short text to get a face and glyph id, and asks the atlas for that glyph.
 * It then inspects the returned box, the pixels inside it or the atlas counters. The cases cover
 * cache hits, separate style and size entries, several scripts, blank glyphs and an atlas that
 * runs out of room.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/GlyphAtlas.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine::ui_test {
namespace {

class GlyphAtlasTest : public TextTest {
protected:
    // The first glyph `text` shapes to at 32 px.
    PositionedGlyph GlyphOf(std::string_view text) { return Shape(text, 32.0f).glyphs.at(0); }

    // Adds up the pixel values inside the glyph's box, where pixels are stored row by row across
    // the full atlas width. Zero means the box is empty or nothing was drawn in it.
    static int Coverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
        int sum = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) sum += atlas.Pixels()[y * atlas.Width() + x];
        }
        return sum;
    }
};

TEST_F(GlyphAtlasTest, RasterisesOnceAndCaches) {
    GlyphAtlas atlas(DefaultFonts(), 256);
    const PositionedGlyph a = GlyphOf("A");
    const uint64_t before = atlas.Version();
    const AtlasGlyph& g = atlas.Get(a.face, a.glyphId, 32.0f, false, false);
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.height, 15);
    EXPECT_GT(g.top, 15);  // a capital stands on the baseline
    EXPECT_GT(Coverage(atlas, g), 0);
    EXPECT_GT(atlas.Version(), before);

    const uint64_t cached = atlas.Version();
    const AtlasGlyph& again = atlas.Get(a.face, a.glyphId, 32.0f, false, false);
    // The same address shows that the second request returned the stored entry, and the unchanged
    // version below shows that no pixels were touched.
    EXPECT_EQ(&again, &g);
    EXPECT_EQ(atlas.Version(), cached);
    EXPECT_EQ(atlas.GlyphCount(), 1);
}

TEST_F(GlyphAtlasTest, StyleAndSizeAreSeparateEntries) {
    GlyphAtlas atlas(DefaultFonts(), 512);
    const PositionedGlyph h = GlyphOf("H");
    // Kept as copies, so the later Get calls cannot change what is compared below.
    const AtlasGlyph plain = atlas.Get(h.face, h.glyphId, 32.0f, false, false);
    const AtlasGlyph bold = atlas.Get(h.face, h.glyphId, 32.0f, true, false);
    const AtlasGlyph italic = atlas.Get(h.face, h.glyphId, 32.0f, false, true);
    const AtlasGlyph big = atlas.Get(h.face, h.glyphId, 64.0f, false, false);
    EXPECT_EQ(atlas.GlyphCount(), 4);
    EXPECT_GT(bold.width, plain.width);
    EXPECT_GT(Coverage(atlas, bold), Coverage(atlas, plain));
    EXPECT_GT(italic.width, plain.width);  // slanted
    // Twice the size should be about twice the height. The bar is 1.5 times, which leaves room for
    // rounding to whole pixels.
    EXPECT_GT(big.height, plain.height * 3 / 2);
    // No two entries overlap.
    const AtlasGlyph all[] = {plain, bold, italic, big};
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            // Two boxes are apart when one ends before the other starts on either axis. Touching
            // is allowed: a box at x = 0 with width 20 and one at x = 20 do not overlap.
            const bool apart =
                all[i].x + all[i].width <= all[j].x || all[j].x + all[j].width <= all[i].x ||
                all[i].y + all[i].height <= all[j].y || all[j].y + all[j].height <= all[i].y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, ScriptsFromEveryFontRasterise) {
    GlyphAtlas atlas(DefaultFonts(), 512);
    for (const char* text : {"Ж", "赛", "क", "م"}) {
        const PositionedGlyph g = GlyphOf(text);
        // A glyph id has meaning only within its own font, so the face chosen by shaping must be
        // passed along with it.
        const AtlasGlyph& a = atlas.Get(g.face, g.glyphId, 32.0f, false, false);
        EXPECT_GT(Coverage(atlas, a), 0) << text;
    }
}

TEST_F(GlyphAtlasTest, SpaceAndUnknownFaceAreBlank) {
    GlyphAtlas atlas(DefaultFonts(), 256);
    const PositionedGlyph space = GlyphOf(" ");
    EXPECT_EQ(atlas.Get(space.face, space.glyphId, 32.0f, false, false).width, 0);
    // An unknown face index yields an empty glyph instead of failing.
    EXPECT_EQ(atlas.Get(99, 5, 32.0f, false, false).width, 0);
}

TEST_F(GlyphAtlasTest, FullAtlasStartsOver) {
    GlyphAtlas atlas(DefaultFonts(), 64);
    const PositionedGlyph w = GlyphOf("W");
    const uint32_t generation = atlas.Generation();
    // Each size is a new entry; a 64 px atlas holds only a few 28 px glyphs.
    for (int size = 20; size < 30; ++size) {
        // The reference is used only within this pass, because a later Get may clear the atlas and
        // drop the entry.
        const AtlasGlyph& g = atlas.Get(w.face, w.glyphId, static_cast<float>(size), false, false);
        ASSERT_GT(g.width, 0);
        EXPECT_LE(g.x + g.width, atlas.Width());
        EXPECT_LE(g.y + g.height, atlas.Height());
        // Checked on each pass, so a glyph drawn right after a restart must have its pixels as
        // well.
        EXPECT_GT(Coverage(atlas, g), 0);
    }
    // The generation goes up when the atlas starts over. The exact number of restarts is left
    // open, as it depends on how the glyphs pack.
    EXPECT_GT(atlas.Generation(), generation);
    // Ten sizes were requested, so fewer than ten entries means that earlier ones were dropped.
    EXPECT_LT(atlas.GlyphCount(), 10);
}

}  // namespace
}  // namespace engine::ui_test
