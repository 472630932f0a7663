#pragma once
// Splits one paragraph into items that can each be shaped in one go: same bidi level, same
// script, same style and same font. Indices are code point indices into the paragraph.
#include <cstdint>
#include <vector>

#include <fribidi.h>
#include <hb.h>

namespace engine {
class FontCollection;
struct TextStyle;
}  // namespace engine

namespace engine::text_detail {

struct Bidi {
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    FriBidiParType baseDirection = FRIBIDI_PAR_LTR;
    bool rightToLeft() const { return baseDirection == FRIBIDI_PAR_RTL; }
};

// `requested` is FRIBIDI_PAR_ON for "from the first strong character".
Bidi ResolveBidi(const char32_t* text, int length, FriBidiParType requested);

// Script of every code point, with Common and Inherited ones (spaces, punctuation, digits,
// combining marks) taking the script of the text around them.
std::vector<hb_script_t> ResolveScripts(const char32_t* text, int length,
                                        const std::vector<FriBidiLevel>& levels);

struct Item {
    int start = 0;
    int end = 0;
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    int style = 0;  // index into the caller's style table
    int face = -1;
    bool syntheticBold = false;
};

// Code points that need no glyph of their own (controls, format characters, variation
// selectors); they do not count against a font's coverage.
bool IgnorableForCoverage(char32_t c);

// `styles[styleOf[i]]` is the style of code point i; `graphemeStart[i]` marks where a
// user-perceived character starts (size length + 1).
std::vector<Item> Itemize(const char32_t* text, int length, const Bidi& bidi,
                          const std::vector<hb_script_t>& scripts, const int* styleOf,
                          const std::vector<TextStyle>& styles,
                          const std::vector<bool>& graphemeStart, const FontCollection& fonts);

}  // namespace engine::text_detail
