/*
 * Tests how a layout breaks text into lines and places them in a box of a given width. Wrap() lays
 * out text at size 20, and the tests then read the line records: their byte range, width, baseline
 * and position. A shared check confirms that the byte ranges join up from the first byte to the
 * last, whichever rule caused the breaks. Alignment is tested per line, from the space each one
 * leaves free.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/text/TextFixture.h"

namespace engine::ui_test {
namespace {

class WrapTest : public TextTest {
protected:
    TextLayout Wrap(std::string_view text, float maxWidth, TextAlign align = TextAlign::Left) {
        TextSettings s;
        s.style.size = 20.0f;
        // Zero turns wrapping off, leaving newlines as the only breaks.
        s.maxWidth = maxWidth;
        s.align = align;
        return shaper.Layout(text, s);
    }

    std::string LineText(const TextLayout& layout, size_t i) {
        const LayoutLine& l = layout.lines[i];
        return layout.text.substr(l.textStart, l.textEnd - l.textStart);
    }

    // Lines cover the text in order, with nothing lost or repeated.
    void ExpectLinesCoverText(const TextLayout& layout) {
        // Holds the byte where the next line must start. For the newline test below it goes 0, 6,
        // 13, 14, 18, and the final empty line starts and ends at 18.
        uint32_t at = 0;
        for (const LayoutLine& l : layout.lines) {
            EXPECT_EQ(l.textStart, at);
            at = l.textEnd;
        }
        EXPECT_EQ(at, layout.text.size());
    }
};

TEST_F(WrapTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "one two three four five six";
    TextSettings s;
    s.style.size = 20.0f;
    const float oneTwo = shaper.Layout("one two", s).width;
    // The extra unit absorbs rounding in the measured width but is far too little for another
    // word.
    const TextLayout layout = Wrap(text, oneTwo + 1.0f);
    ASSERT_GE(layout.lines.size(), 3u);
    // The space at the break belongs to the line's text, yet the line must still pass the width
    // check below.
    EXPECT_EQ(LineText(layout, 0), "one two ");
    for (const LayoutLine& l : layout.lines) {
        EXPECT_LE(l.width, oneTwo + 1.0f);
        EXPECT_GT(l.width, 0.0f);
    }
    ExpectLinesCoverText(layout);
    // Lines stack downwards.
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_GT(layout.lines[i].baseline, layout.lines[i - 1].baseline);
    }
    EXPECT_NEAR(layout.height, layout.lines.size() * layout.lines[0].height, 1e-3f);
}

TEST_F(WrapTest, NoWidthMeansOneLine) {
    EXPECT_EQ(Wrap("one two three four five six", 0.0f).lines.size(), 1u);
}

TEST_F(WrapTest, ChineseWrapsBetweenCharacters) {
    const TextLayout layout = Wrap("欢迎来到赛车世界请选择你的车辆", 100.0f);
    // Full-width glyphs are normally one em wide, so fifteen of them at size 20 need about 300
    // units, or three lines of 100.
    EXPECT_GE(layout.lines.size(), 3u);
    for (const LayoutLine& l : layout.lines) EXPECT_LE(l.width, 100.0f);
    ExpectLinesCoverText(layout);
}

TEST_F(WrapTest, OverlongWordIsCutBetweenCharacters) {
    const TextLayout layout = Wrap("Supercalifragilistic", 60.0f);
    EXPECT_GE(layout.lines.size(), 2u);
    for (const LayoutLine& l : layout.lines) {
        EXPECT_LE(l.width, 60.0f);
        // Rules out an empty line placed before a word that does not fit.
        EXPECT_GT(l.width, 0.0f);
    }
    ExpectLinesCoverText(layout);
}

TEST_F(WrapTest, ArabicWrapsAndEachLineStaysRightToLeft) {
    const TextLayout layout = Wrap("مرحبا بك في السباق هل أنت مستعد", 120.0f);
    ASSERT_GE(layout.lines.size(), 2u);
    ExpectLinesCoverText(layout);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const LayoutLine& l = layout.lines[i];
        EXPECT_TRUE(l.rightToLeft);
        EXPECT_LE(l.width, 120.0f);
        // The line's first character is its rightmost glyph.
        float firstX = -1.0f, maxX = -1e9f;
        for (const PositionedGlyph& g : layout.glyphs) {
            if (g.line != static_cast<int>(i)) continue;
            if (g.cluster == l.textStart) firstX = g.x;
            maxX = std::max(maxX, g.x);
        }
        // Both values are copied from glyph positions, so exact comparison works. If no glyph
        // starts at the line's first byte, firstX stays at -1 and the check fails.
        EXPECT_EQ(firstX, maxX) << "line " << i;
    }
}

TEST_F(WrapTest, NewlinesStartNewLines) {
    const TextLayout layout = Wrap("Lap 1\nLap 2\r\n\nEnd\n", 0.0f);
    ASSERT_EQ(layout.lines.size(), 5u);  // the empty line and the one after the last newline
    EXPECT_EQ(LineText(layout, 0), "Lap 1\n");
    EXPECT_EQ(LineText(layout, 1), "Lap 2\r\n");
    EXPECT_EQ(LineText(layout, 2), "\n");
    EXPECT_EQ(layout.lines[2].width, 0.0f);
    // An empty line has no width but still takes up vertical space.
    EXPECT_GT(layout.lines[2].height, 0.0f);
    EXPECT_EQ(LineText(layout, 4), "");
    ExpectLinesCoverText(layout);
}

struct AlignCase {
    TextAlign align;
    float expectedLeftFraction;  // of the free space left of the line
};

class AlignTest : public WrapTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, PlacesEachLineInTheBox) {
    const float box = 300.0f;
    const TextLayout layout = Wrap("Short\nA somewhat longer line", box, GetParam().align);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.boxWidth, box);
    for (const LayoutLine& l : layout.lines) {
        EXPECT_NEAR(l.x, (box - l.width) * GetParam().expectedLeftFraction, 1e-3f);
        // The glyphs start where the line says.
        float minX = 1e9f;
        for (int r = l.firstRun; r < l.firstRun + l.runCount; ++r) {
            minX = std::min(minX, layout.runs[r].x);
        }
        EXPECT_NEAR(minX, l.x, 1e-3f);
    }
}

// Test names must be unique within the suite, so another alignment added to the list needs its own
// case here.
std::string AlignName(const ::testing::TestParamInfo<AlignCase>& info) {
    switch (info.param.align) {
        case TextAlign::Left:
            return "Left";
        case TextAlign::Center:
            return "Center";
        case TextAlign::Right:
            return "Right";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, 0.0f},
                                           AlignCase{TextAlign::Center, 0.5f},
                                           AlignCase{TextAlign::Right, 1.0f}),
                         AlignName);

TEST_F(WrapTest, TrailingSpacesDoNotPushRightAlignedTextLeft) {
    const TextLayout plain = Wrap("Go", 200.0f, TextAlign::Right);
    const TextLayout spaced = Wrap("Go   ", 200.0f, TextAlign::Right);
    // Trailing spaces are left out of the line width; if they counted, the word would shift left
    // by three space advances.
    EXPECT_NEAR(plain.lines[0].width, spaced.lines[0].width, 1e-3f);
    EXPECT_NEAR(plain.glyphs[0].x, spaced.glyphs[0].x, 1e-3f);
}

}  // namespace
}  // namespace engine::ui_test
