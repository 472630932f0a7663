#pragma once
// The result of shaping and laying out a piece of text: positioned glyphs in visual order,
// the runs they came from and the lines.
//
// Layout space: pixels, origin at the top-left of the text box, +x right, +y DOWN (baselines
// sit at positive y). Widgets flip it into UI space when they draw.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct PositionedGlyph {
    int face = -1;         // index in FontCollection
    uint32_t glyphId = 0;  // 0 is the font's .notdef: the character is missing
    // Where the glyph's origin sits (pen position plus offset), layout space.
    float x = 0.0f;
    float y = 0.0f;
    // As HarfBuzz gave them, in pixels (y up, like the font).
    float xAdvance = 0.0f;
    float yAdvance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    // Byte offset in the laid-out text of the first character of the glyph's cluster.
    uint32_t cluster = 0;
    float size = 0.0f;
    bool syntheticBold = false;
    bool italic = false;
    Color color;
    int line = 0;
    int run = 0;
};

struct ShapedRun {
    uint32_t textStart = 0;  // byte range in the laid-out text (logical)
    uint32_t textEnd = 0;
    int bidiLevel = 0;  // odd = right to left
    bool rightToLeft = false;
    uint32_t script = 0;  // ISO 15924 tag as HarfBuzz spells it ('Arab', 'Deva', ...)
    int face = -1;
    int firstGlyph = 0;  // glyphs of the run, left to right
    int glyphCount = 0;
    int line = 0;
    float x = 0.0f;  // left edge, layout space
    float width = 0.0f;
};

struct LayoutLine {
    uint32_t textStart = 0;  // logical byte range, trailing spaces and the newline included
    uint32_t textEnd = 0;
    int firstRun = 0;  // runs of the line in visual order (left to right)
    int runCount = 0;
    float x = 0.0f;      // left edge after alignment
    float width = 0.0f;  // without trailing spaces
    float top = 0.0f;    // layout space
    float baseline = 0.0f;
    float height = 0.0f;  // line advance
    float ascent = 0.0f;
    float descent = 0.0f;      // positive, below the baseline
    bool rightToLeft = false;  // paragraph direction
};

struct TextLayout {
    std::string text;                     // the plain text laid out (rich text tags removed)
    std::vector<PositionedGlyph> glyphs;  // line by line, each line left to right
    std::vector<ShapedRun> runs;
    std::vector<LayoutLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // sum of line advances
    // Width alignment used (maxWidth when wrapping, else the widest line).
    float boxWidth = 0.0f;
    // Glyphs that came out as .notdef.
    int missingGlyphs = 0;

    int ClusterCount() const;
};

}  // namespace engine
