/*
 * Tests the step from UTF-8 text to positioned glyphs across scripts, writing directions and font
 * fallback. Most tests shape a short string with the fixture's shared font chain and then inspect
 * the glyphs, runs and lines of the layout. Glyphs are tied back to the text by their cluster, the
 * byte offset where it starts, so the expected positions here are counted in bytes, not
 * characters. The fallback test builds its own font collection instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/text/detail/Utf8.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine::ui_test {
namespace {

struct Sample {
    const char* language;
    const char* text;
};

const Sample kSamples[] = {
    {"English", "Press start to begin the race."},
    {"Russian", "Съешь же ещё этих мягких французских булок."},
    {"Turkish", "Pijamalı hasta yağız şoföre çabucak güvendi."},
    {"Spanish", "¿Dónde está el garaje? ¡Mañana ganamos!"},
    {"German", "Größere Fahrzeuge müssen draußen warten."},
    {"French", "Où est la voiture ? Ça coûte très cher."},
    {"Portuguese", "Não há ação sem reação à vista."},
    {"ChineseSimplified", "欢迎来到赛车世界！请选择你的车辆。"},
    {"Japanese", "今日はレースを始めましょう。"},
    {"Hindi", "नमस्ते, आज की दौड़ शुरू करें।"},
    {"Arabic", "مرحبا بك في السباق، هل أنت مستعد؟"},
};

// TextTest already derives from the gtest Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LanguageTest : public TextTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(LanguageTest, ShapesWithEveryGlyphPresent) {
    const TextLayout layout = Shape(GetParam().text);
    EXPECT_GT(layout.width, 0.0f);
    EXPECT_GT(layout.height, 0.0f);
    ASSERT_FALSE(layout.glyphs.empty());
    EXPECT_EQ(layout.missingGlyphs, 0);
    for (const PositionedGlyph& g : layout.glyphs) {
        // Glyph 0 is .notdef, the box a font shows for a character it lacks, so this checks the
        // missingGlyphs counter independently.
        EXPECT_NE(g.glyphId, 0u) << "missing glyph for the text at byte " << g.cluster;
    }
    ASSERT_EQ(layout.lines.size(), 1u);
}

// The language becomes the test name suffix, so it must be unique and made of letters and digits,
// which is why ChineseSimplified has no space.
INSTANTIATE_TEST_SUITE_P(Labels, LanguageTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

// Glyph of the cluster that starts at `byte`, or null.
const PositionedGlyph* GlyphAt(const TextLayout& layout, uint32_t byte) {
    // The first match in stored order wins when a cluster has several glyphs, and a byte inside a
    // cluster gives null. The result points into the layout, so the layout must outlive it.
    for (const PositionedGlyph& g : layout.glyphs) {
        if (g.cluster == byte) return &g;
    }
    return nullptr;
}

TEST_F(TextTest, ArabicRunsRightToLeftFromTheRightEdge) {
    const TextLayout layout = Shape("مرحبا بك");
    ASSERT_FALSE(layout.glyphs.empty());
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // The space between the two words is neutral and takes the direction of the Arabic around it,
    // so no left-to-right run appears.
    for (const ShapedRun& r : layout.runs) EXPECT_TRUE(r.rightToLeft);

    const PositionedGlyph* first = GlyphAt(layout, 0);
    ASSERT_NE(first, nullptr);
    for (const PositionedGlyph& g : layout.glyphs) EXPECT_LE(g.x, first->x);
    // Logical order runs right to left on screen: later characters sit further left.
    const PositionedGlyph* last = GlyphAt(layout, std::string("مرحبا ب").size());
    // The last letter starts at byte 13: five letters of two bytes, one space, then another
    // two-byte letter.
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->x, first->x);
}

TEST_F(TextTest, ArabicLettersTakeJoinedForms) {
    // Every letter of this word joins a neighbour: initial meem, final reh, initial hah,
    // medial beh, final alef.
    const std::string word = "مرحبا";
    const TextLayout joined = Shape(word);
    const text_detail::DecodedText letters = text_detail::DecodeUtf8(word);
    ASSERT_EQ(letters.size(), 5);
    // byteOffset needs one entry more than there are letters, because the last letter ends at the
    // entry for i + 1. Letter 1 spans bytes 2 to 4.
    for (int i = 0; i < letters.size(); ++i) {
        const std::string letter =
            word.substr(letters.byteOffset[i], letters.byteOffset[i + 1] - letters.byteOffset[i]);
        const TextLayout isolated = Shape(letter);
        ASSERT_EQ(isolated.glyphs.size(), 1u);
        const PositionedGlyph* inWord = GlyphAt(joined, letters.byteOffset[i]);
        // Each letter must keep a cluster of its own in the word; a ligature that swallowed one
        // would leave no glyph at its offset.
        ASSERT_NE(inWord, nullptr) << "letter " << i;
        EXPECT_NE(inWord->glyphId, isolated.glyphs[0].glyphId) << "letter " << i;
        EXPECT_NE(inWord->glyphId, 0u);
    }
}

TEST_F(TextTest, DevanagariConjunctsFormClusters) {
    struct Case {
        const char* text;
        int codepoints;
        int clusters;
    };
    const Case cases[] = {
        {"नमस्ते", 6, 4},  // na, ma, sa+virama, ta+e
        {"क्ष", 3, 1},    // ka+virama+ssa is one conjunct glyph
        {"कि", 2, 1},    // the i sign is drawn before the consonant it follows
    };
    for (const Case& c : cases) {
        const TextLayout layout = Shape(c.text);
        EXPECT_EQ(layout.missingGlyphs, 0) << c.text;
        EXPECT_EQ(text_detail::DecodeUtf8(c.text).size(), c.codepoints);
        EXPECT_EQ(layout.ClusterCount(), c.clusters) << c.text;
        // Guards the point of the test: at least one merge must have happened, as with 4 clusters
        // from 6 codepoints.
        EXPECT_LT(layout.ClusterCount(), c.codepoints) << c.text;
    }
    EXPECT_EQ(Shape("क्ष").glyphs.size(), 1u);
    // Reordering: the vowel sign's glyph comes first, left of the consonant's.
    const TextLayout ki = Shape("कि");
    ASSERT_EQ(ki.glyphs.size(), 2u);
    const TextLayout ka = Shape("क");
    // The second glyph matches the consonant shaped alone, so the first must be the vowel sign,
    // although it comes second in the text.
    EXPECT_EQ(ki.glyphs[1].glyphId, ka.glyphs[0].glyphId);
    EXPECT_LT(ki.glyphs[0].x, ki.glyphs[1].x);
}

TEST_F(TextTest, MixedDirectionKeepsLatinOrderAroundArabic) {
    const std::string text = "go مرحبا now";
    const TextLayout layout = Shape(text);
    // The paragraph runs left to right, so both spaces join the Latin runs. The runs cover bytes 0
    // to 3, 3 to 13 and 13 to 17.
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_FALSE(layout.lines[0].rightToLeft);  // first strong character is Latin
    EXPECT_FALSE(layout.runs[0].rightToLeft);
    EXPECT_TRUE(layout.runs[1].rightToLeft);
    EXPECT_FALSE(layout.runs[2].rightToLeft);
    EXPECT_EQ(layout.runs[0].textStart, 0u);
    EXPECT_EQ(layout.runs[2].textEnd, text.size());
    // Runs are laid out left to right without gaps.
    for (size_t i = 1; i < layout.runs.size(); ++i) {
        EXPECT_NEAR(layout.runs[i].x, layout.runs[i - 1].x + layout.runs[i - 1].width, 1e-3f);
    }
    // Inside the Arabic run the first letter is at its right end.
    const PositionedGlyph* meem = GlyphAt(layout, 3);
    ASSERT_NE(meem, nullptr);
    const ShapedRun& arabic = layout.runs[1];
    for (int g = arabic.firstGlyph; g < arabic.firstGlyph + arabic.glyphCount; ++g) {
        EXPECT_LE(layout.glyphs[g].x, meem->x);
    }
}

TEST_F(TextTest, ForcedDirectionOverridesTheFirstStrongCharacter) {
    TextSettings s;
    s.direction = TextDirection::RightToLeft;
    const TextLayout layout = shaper.Layout("abc", s);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // Latin still reads left to right inside a right-to-left paragraph.
    EXPECT_LT(GlyphAt(layout, 0)->x, GlyphAt(layout, 2)->x);
}

TEST_F(TextTest, FallbackChainPicksAFontPerScript) {
    const TextLayout layout = Shape("Race 赛车 दौड़ سباق");
    EXPECT_EQ(layout.missingGlyphs, 0);
    std::set<int> faces;
    for (const ShapedRun& r : layout.runs) faces.insert(r.face);
    // The text mixes four scripts. The set removes repeats, since several runs may share a face.
    EXPECT_GE(faces.size(), 4u);
}

TEST(TextFallbackTest, MissingFontIsAWarningAndTheChainGoesOn) {
    LogCapture log;
    FontCollection fonts;
    // A local collection keeps this shortened chain away from the fonts shared by the other tests.
    // The log capture is created first so that it sees the warning.
    EXPECT_FALSE(fonts.AddToChain({"Nowhere", {"/nonexistent/font.ttf"}, {}}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nowhere"), 1);
    EXPECT_TRUE(fonts.AddToChain(FontCollection::DefaultSources()[0]));
    ASSERT_EQ(fonts.Chain().size(), 1u);

    TextShaper shaper(fonts);
    TextSettings s;
    EXPECT_EQ(shaper.Layout("Latin is fine", s).missingGlyphs, 0);
    // Only a Latin font: Chinese comes out as .notdef and is counted.
    const TextLayout cjk = shaper.Layout("赛车", s);
    EXPECT_EQ(cjk.missingGlyphs, 2);
    EXPECT_GT(cjk.width, 0.0f);
}

TEST_F(TextTest, ControlCharactersAndBadUtf8DoNotShowAsMissing) {
    LogCapture log;
    const TextLayout tabs = Shape("a\tb");
    EXPECT_EQ(tabs.missingGlyphs, 0);
    // 0xFF is never valid UTF-8: it becomes U+FFFD, with a warning.
    const TextLayout bad = Shape("ok\xFFok");
    EXPECT_EQ(log.Count(LogLevel::Warning, "UTF-8"), 1);
    // The bad byte takes one glyph between the two pairs of letters. The hex escape ends before
    // the o, which is not a hex digit.
    EXPECT_EQ(bad.glyphs.size(), 5u);
}

TEST_F(TextTest, SizeScalesAdvances) {
    const float small = Shape("Speed", 12.0f).width;
    const float large = Shape("Speed", 24.0f).width;
    EXPECT_GT(small, 0.0f);
    // Advances must scale linearly with size; rounding them to whole pixels would generally break
    // this tolerance.
    EXPECT_NEAR(large, 2.0f * small, 1e-3f);
}

TEST_F(TextTest, EmptyTextHasNoLines) {
    const TextLayout layout = Shape("");
    // Empty text gives no line at all, so code that reads the first line has to check for this
    // case.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.width, 0.0f);
    EXPECT_EQ(layout.height, 0.0f);
}

}  // namespace
}  // namespace engine::ui_test
