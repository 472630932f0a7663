#pragma once
// The rich text subset HUD labels use: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>,
// <size=N> (pixels) or <size=N%>, each closed by its </tag>. Tags nest. Anything that is not
// a well-formed known tag (including a closing tag with no matching opening one) stays in the
// text as written; tags left open run to the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/TextStyle.h"

namespace engine {

struct StyledSpan {
    // Byte range in RichText::text.
    uint32_t start = 0;
    uint32_t end = 0;
    TextStyle style;
};

struct RichText {
    std::string text;  // the markup with its tags removed
    // Cover `text` from start to end in order, neighbours always differ in style. Empty for
    // empty text.
    std::vector<StyledSpan> spans;

    static RichText Parse(std::string_view markup, const TextStyle& base);
    // The whole of `text` in one style.
    static RichText Plain(std::string_view text, const TextStyle& style);
};

// Colour names understood by <color=name> (lower case), false for anything else.
bool RichTextColorByName(std::string_view name, Color& out);

}  // namespace engine
