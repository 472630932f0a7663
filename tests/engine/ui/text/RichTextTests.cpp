/*
 * Tests how inline markup becomes styled text, first in the parser and then in a finished layout.
 * RichText::Parse strips the tags it knows and returns the visible text plus spans, which are byte
 * ranges with a resolved style. The parser tests measure those spans against the style from
 * Base(), while the layout tests send similar markup through the shaper and look for the styles on
 * single glyphs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text/RichText.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine::ui_test {
namespace {

TextStyle Base() {
    TextStyle s;
    s.size = 20.0f;
    s.color = Color::White();
    return s;
}

std::string SpanText(const RichText& r, size_t i) {
    return r.text.substr(r.spans[i].start, r.spans[i].end - r.spans[i].start);
}

TEST(RichTextTest, TagsBecomeStyledSpans) {
    const RichText r = RichText::Parse(
        "Lap <b>3</b>/5 <color=#FF8000>best <i>1:02</i></color> <size=40>GO</size>", Base());
    EXPECT_EQ(r.text, "Lap 3/5 best 1:02 GO");
    ASSERT_EQ(r.spans.size(), 7u);
    EXPECT_EQ(SpanText(r, 0), "Lap ");
    EXPECT_EQ(r.spans[0].style, Base());
    EXPECT_EQ(SpanText(r, 1), "3");
    EXPECT_TRUE(r.spans[1].style.bold);
    EXPECT_EQ(SpanText(r, 2), "/5 ");
    EXPECT_FALSE(r.spans[2].style.bold);
    EXPECT_EQ(SpanText(r, 3), "best ");
    // FF is 255 of 255 and 80 is 128 of 255, about 0.502; with six digits given, alpha comes out
    // as 1.
    EXPECT_EQ(r.spans[3].style.color, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(SpanText(r, 4), "1:02");
    EXPECT_TRUE(r.spans[4].style.italic);
    EXPECT_EQ(r.spans[4].style.color, r.spans[3].style.color);
    EXPECT_EQ(SpanText(r, 5), " ");
    EXPECT_EQ(r.spans[5].style, Base());
    EXPECT_EQ(SpanText(r, 6), "GO");
    EXPECT_EQ(r.spans[6].style.size, 40.0f);
    // Spans tile the text.
    EXPECT_EQ(r.spans.front().start, 0u);
    // Neighbouring bounds must meet, as in 0 to 4, 4 to 5 and 5 to 8 here; a gap would leave text
    // unstyled and an overlap would style it twice.
    for (size_t i = 1; i < r.spans.size(); ++i) EXPECT_EQ(r.spans[i].start, r.spans[i - 1].end);
    EXPECT_EQ(r.spans.back().end, r.text.size());
}

struct MarkupCase {
    const char* markup;
    const char* text;  // what remains visible
};

class RichTextLiteralTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextLiteralTest, LeavesWhatIsNotAKnownTagAsText) {
    const RichText r = RichText::Parse(GetParam().markup, Base());
    EXPECT_EQ(r.text, GetParam().text);
    uint32_t covered = 0;
    // The text comparison alone would not notice characters that no span covers, so the span
    // lengths are added up as well.
    for (const StyledSpan& s : r.spans) covered += s.end - s.start;
    EXPECT_EQ(covered, r.text.size());
}

// A stray less-than sign does not stop later tags from being parsed, and an opening tag that is
// never closed is still removed. A closing tag with nothing to close stays visible.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextLiteralTest,
    ::testing::Values(MarkupCase{"a < b > c", "a < b > c"}, MarkupCase{"<u>x</u>", "<u>x</u>"},
                      MarkupCase{"x</b>", "x</b>"}, MarkupCase{"<color=#12>x", "<color=#12>x"},
                      MarkupCase{"<color=chartreuse>x", "<color=chartreuse>x"},
                      MarkupCase{"<size=-3>x", "<size=-3>x"}, MarkupCase{"<size=>x", "<size=>x"},
                      MarkupCase{"<b=1>x", "<b=1>x"}, MarkupCase{"1 <2 <b>3</b>", "1 <2 3"},
                      MarkupCase{"<b>open", "open"}, MarkupCase{"", ""}));

TEST(RichTextTest, ColourNamesSizesInPercentAndNesting) {
    const RichText r =
        RichText::Parse("<color=Red><size=150%>A<color=blue>B</color>C</size></color>D", Base());
    EXPECT_EQ(r.text, "ABCD");
    ASSERT_EQ(r.spans.size(), 4u);
    EXPECT_EQ(r.spans[0].style.color, Color::Red());
    // 150% of the base size 20 is 30.
    EXPECT_EQ(r.spans[0].style.size, 30.0f);
    EXPECT_EQ(r.spans[1].style.color, Color::Blue());
    EXPECT_EQ(r.spans[1].style.size, 30.0f);
    // Closing the inner colour brings back the enclosing red, not the white of the base style.
    EXPECT_EQ(r.spans[2].style.color, Color::Red());
    EXPECT_EQ(r.spans[3].style, Base());
}

TEST(RichTextTest, ClosingAnOuterTagClosesTheOnesInsideIt) {
    const RichText r = RichText::Parse("<b>1<i>2</b>3", Base());
    ASSERT_EQ(r.spans.size(), 3u);
    EXPECT_TRUE(r.spans[1].style.bold && r.spans[1].style.italic);
    // Italic has no closing tag of its own here, so the base style returns only if closing bold
    // drops italic too.
    EXPECT_EQ(r.spans[2].style, Base());
}

class RichLayoutTest : public TextTest {
protected:
    TextLayout Rich(std::string_view markup) {
        TextSettings s;
        s.style = Base();
        s.richText = true;
        return shaper.Layout(markup, s);
    }
};

TEST_F(RichLayoutTest, SpansReachTheGlyphs) {
    const TextLayout layout = Rich("N<b>B</b><i>I</i><color=red>R</color><size=40>S</size>");
    EXPECT_EQ(layout.text, "NBIRS");
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const auto& g = layout.glyphs;
    // The Latin font has a real bold face, so bold is not synthetic there.
    EXPECT_NE(g[1].face, g[0].face);
    EXPECT_FALSE(g[1].syntheticBold);
    EXPECT_TRUE(g[2].italic);
    EXPECT_FALSE(g[0].italic);
    EXPECT_EQ(g[3].color, Color::Red());
    EXPECT_EQ(g[0].color, Color::White());
    EXPECT_EQ(g[4].size, 40.0f);
    EXPECT_EQ(g[0].size, 20.0f);
}

TEST_F(RichLayoutTest, BoldWithoutABoldFaceIsSynthetic) {
    const TextLayout regular = Rich("赛车");
    const TextLayout bold = Rich("<b>赛车</b>");
    ASSERT_EQ(bold.glyphs.size(), 2u);
    EXPECT_EQ(bold.glyphs[0].face, regular.glyphs[0].face);
    EXPECT_TRUE(bold.glyphs[0].syntheticBold);
    // Each of the two glyphs is widened by one synthetic bold advance, so the whole text grows by
    // twice that amount.
    EXPECT_NEAR(bold.width - regular.width, 2.0f * FontCollection::SyntheticBoldAdvance(20.0f),
                1e-3f);
}

TEST_F(RichLayoutTest, BiggerSpanMakesATallerLine) {
    // One letter at twice the size should roughly double the line height; the factor 1.5 leaves
    // room for font metrics.
    EXPECT_GT(Rich("a<size=40>b</size>").lines[0].height, Rich("ab").lines[0].height * 1.5f);
}

}  // namespace
}  // namespace engine::ui_test
