/*
 * Turns one run of code points, all in one face, script and direction, into positioned glyphs by
 * way of HarfBuzz. A single buffer lives as long as the shaper and is refilled by each Shape call,
 * so calls on one shaper must not overlap. The caller's vector is emptied first, so it comes back
 * empty when the face is not found or the range is empty.
 */
#include "engine/ui/text/detail/RunShaper.h"

#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/FontCollectionImpl.h"

namespace engine::text_detail {

RunShaper::RunShaper() : buffer_(hb_buffer_create()) {}
RunShaper::~RunShaper() {
    hb_buffer_destroy(buffer_);
}

void RunShaper::Shape(const FontCollection& fonts, const char32_t* context, int contextLength,
                      int start, int end, int face, float pixelSize, bool syntheticBold,
                      bool rightToLeft, hb_script_t script, hb_language_t language,
                      std::vector<RawGlyph>& out) {
    out.clear();
    const LoadedFace* f = fonts.impl().Get(face);
    if (!f || end <= start) return;
    // Clearing also resets direction, script and language, so they are set again below for each
    // run.
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_codepoints(buffer_, reinterpret_cast<const hb_codepoint_t*>(context),
                             contextLength, static_cast<unsigned int>(start), end - start);
    hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, script);
    hb_buffer_set_language(buffer_, language);
    hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(f->hbFont, buffer_, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    // Font units to pixels: at 16 px in a 2048-unit face, an advance of 1024 becomes 8 px.
    const float scale = pixelSize / static_cast<float>(f->info.unitsPerEm);
    const float boldExtra = syntheticBold ? FontCollection::SyntheticBoldAdvance(pixelSize) : 0;
    out.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        RawGlyph g;
        g.face = face;
        g.glyphId = info[i].codepoint;
        g.xAdvance = static_cast<float>(pos[i].x_advance) * scale;
        // Glyphs with no advance, such as combining marks, stay at zero so bold does not push them
        // off their base.
        if (g.xAdvance != 0.0f) g.xAdvance += boldExtra;
        g.yAdvance = static_cast<float>(pos[i].y_advance) * scale;
        g.xOffset = static_cast<float>(pos[i].x_offset) * scale;
        g.yOffset = static_cast<float>(pos[i].y_offset) * scale;
        g.cluster = static_cast<int>(info[i].cluster);
        out.push_back(g);
    }
}

}  // namespace engine::text_detail
