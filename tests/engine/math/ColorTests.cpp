/*
 * Checks Color arithmetic, hex text, HSV conversion and the step between gamma and linear space.
 * Expected values are mostly tables of exact fractions, and conversions with an inverse are also
 * run there and back. Channels are floats with 1 as full intensity, and hue is a fraction of a
 * turn rather than degrees.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathTestUtil.h"
#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(Color, ConstructionAndNamedColors) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);  // alpha defaults to opaque
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_TRUE(Color::Clear() == Color(0, 0, 0, 0));
    EXPECT_TRUE(Color::Black() == Color(0, 0, 0, 1));
    // Alpha takes part in the arithmetic: red + green gives (1, 1, 0, 2), and subtracting opaque
    // black brings alpha back to 1.
    EXPECT_TRUE(Color::Yellow() == Color::Red() + Color::Green() - Color::Black());
    EXPECT_TRUE(Color::Gray() == Color::White() * 0.5f + Color(0, 0, 0, 0.5f));
    // The product is per channel: (0, 1, 1, 1) * (1, 0, 1, 1) = (0, 0, 1, 1).
    EXPECT_TRUE(Color::Cyan() * Color::Magenta() == Color::Blue());
    EXPECT_VEC4_NEAR(Color(0.1f, 0.2f, 0.3f, 0.4f).ToVec4(), Vec4(0.1f, 0.2f, 0.3f, 0.4f), 0.0f);
    EXPECT_TRUE(Color::FromVec4(Vec4(1, 0, 1, 0.5f)) == Color(1, 0, 1, 0.5f));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.25f) == Color(0.25f, 0.25f, 0.25f));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 4.0f) == Color::White());
    // Twice the way from 0 to 0.5 is 1. Alpha is 1 at both ends, so it stays 1.
    EXPECT_TRUE(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f) == Color::White());
}

TEST(Color, FromHexAcceptsTheHtmlForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // A byte becomes value / 255, so 0x33 is 51 / 255 = 0.2 and 0xCC is 204 / 255 = 0.8. Without
    // an alpha pair the color is opaque.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"00ff00", Color(0, 1, 0, 1)},
        {"#0000FF80", Color(0, 0, 1, 128.0f / 255.0f)},
        {"336699cc", Color(0.2f, 0.4f, 0.6f, 0.8f)},
        {"#aBcDeF", Color(171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1)},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_TRUE(Color::FromHex(c.text, out)) << c.text;
        EXPECT_TRUE(out == c.expected) << c.text << " -> " << ::testing::PrintToString(out);
    }
}

TEST(Color, FromHexRejectsMalformedTextAndKeepsOutput) {
    // Valid text is six or eight hex digits after at most one '#'. "0x00FF00" has eight
    // characters, so a length check would let it through and the 'x' has to be caught as a
    // non-digit.
    const char* bad[] = {"",           "#",        "#FFF",     "FF00",        "#FF00000",
                         "#FF0000000", "GG0000",   "#12345Z",  "#FF00FF00FF", "0000000000",
                         " #FF0000",   "#FF0000 ", "##FF0000", "0x00FF00"};
    for (const char* text : bad) {
        // Starts from a recognizable color, so a parser that writes some channels before it fails
        // is noticed.
        Color out = Color::Magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
        EXPECT_TRUE(out == Color::Magenta()) << '"' << text << '"';
    }
}

TEST(Color, ToHexRoundTrips) {
    // 0.5 * 255 = 127.5 must round up to 0x80; truncation would give 7F.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(false), "#FF8000");
    EXPECT_EQ(Color(2, -1, 0.2f, 0).ToHex(), "#FF003300");  // clamped
    // Neighbors such as 7F, 80 and 81 reveal an off-by-one in the byte to float to byte path.
    const char* texts[] = {"#12AB9F40", "#000000FF", "#FFFFFF00", "#7F807F81"};
    for (const char* text : texts) {
        Color c;
        ASSERT_TRUE(Color::FromHex(text, c));
        EXPECT_EQ(c.ToHex(), text);
    }
}

TEST(Color, HsvConversionsMatchAndRoundTrip) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // One sixth of a turn separates neighboring pure hues. In the last row the smallest channel is
    // 0.6 * (1 - 0.75) = 0.15, and hue 7/12 lies halfway from cyan to blue, so green is midway
    // between 0.15 and 0.6, at 0.375.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, Color::Red()},
        {1.0f / 6.0f, 1.0f, 1.0f, Color::Yellow()},
        {1.0f / 3.0f, 1.0f, 1.0f, Color::Green()},
        {0.5f, 1.0f, 1.0f, Color::Cyan()},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::Blue()},
        {5.0f / 6.0f, 1.0f, 1.0f, Color::Magenta()},
        {0.0f, 0.0f, 0.5f, Color::Gray()},
        {0.0f, 0.5f, 0.8f, Color(0.8f, 0.4f, 0.4f)},
        {7.0f / 12.0f, 0.75f, 0.6f, Color(0.15f, 0.375f, 0.6f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hsv " << c.h << ", " << c.s << ", " << c.v);
        EXPECT_VEC4_NEAR(HSVToRGB(c.h, c.s, c.v).ToVec4(), c.rgb.ToVec4(), 1e-6f);
        float h = -1, s = -1, v = -1;
        // Gray has no hue of its own, so its row also fixes the readback at 0.
        RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
    }
    // Hue wraps: 1 is red again, and readback stays in [0, 1).
    EXPECT_VEC4_NEAR(Color::HSVToRGB(1.0f, 1.0f, 1.0f).ToVec4(), Color::Red().ToVec4(), 1e-6f);
    EXPECT_VEC4_NEAR(Color::HSVToRGB(1.25f, 1.0f, 1.0f).ToVec4(),
                     Color::HSVToRGB(0.25f, 1.0f, 1.0f).ToVec4(), 1e-6f);
    for (float h = 0.0f; h < 1.0f; h += 0.03f) {
        float rh, rs, rv;
        Color::RGBToHSV(Color::HSVToRGB(h, 0.7f, 0.9f), rh, rs, rv);
        EXPECT_GE(rh, 0.0f);
        EXPECT_LT(rh, 1.0f);
        EXPECT_NEAR(rh, h, 1e-5f);
        EXPECT_NEAR(rs, 0.7f, 1e-5f);
        EXPECT_NEAR(rv, 0.9f, 1e-6f);
    }
    float h, s, v;
    // Saturation is relative to the largest channel, which is 0 for black, so this case must avoid
    // 0 / 0.
    Color::RGBToHSV(Color::Black(), h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(Color, LinearAndGammaConvertRgbOnly) {
    const Color c(0.5f, 0.0f, 1.0f, 0.5f);
    // The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4 = 0.2140 for red. Alpha is not a light
    // intensity and keeps its 0.5.
    const Color linear = c.Linear();
    EXPECT_NEAR(linear.r, 0.214041f, 1e-5f);
    EXPECT_EQ(linear.g, 0.0f);
    EXPECT_NEAR(linear.b, 1.0f, 1e-6f);
    EXPECT_EQ(linear.a, 0.5f);
    EXPECT_TRUE(linear.Gamma() == c);
}

}  // namespace
}  // namespace engine
