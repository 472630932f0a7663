#pragma once
// Shapes one item with HarfBuzz and gives its glyphs in pixels.
#include <cstdint>
#include <vector>

#include <hb.h>

namespace engine {
class FontCollection;
}

namespace engine::text_detail {

struct RawGlyph {
    int face = -1;
    uint32_t glyphId = 0;
    float xAdvance = 0.0f;
    float yAdvance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    int cluster = 0;  // code point index in the context passed to Shape
};

class RunShaper {
public:
    RunShaper();
    ~RunShaper();
    RunShaper(const RunShaper&) = delete;
    RunShaper& operator=(const RunShaper&) = delete;

    // Shapes context[start, end) with the rest of `context` visible to the shaper (so Arabic
    // joins and Indic reordering see their neighbours). Glyphs come out left to right.
    void Shape(const FontCollection& fonts, const char32_t* context, int contextLength, int start,
               int end, int face, float pixelSize, bool syntheticBold, bool rightToLeft,
               hb_script_t script, hb_language_t language, std::vector<RawGlyph>& out);

private:
    hb_buffer_t* buffer_;
};

}  // namespace engine::text_detail
