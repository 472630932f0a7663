/*
 * Serves glyph bitmaps from one square coverage texture, drawing each the first time it is asked
 * for. A miss in Get goes through FontCollection::Rasterize, then Pack for a place, then a copy
 * into the pixels and an entry in the map. When no place is left, Get empties everything through
 * Clear, which voids the positions and map references given out before.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/text/FontCollection.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph so linear filtering stays clean
const AtlasGlyph kBlank{};
}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = static_cast<size_t>(k.face) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<size_t>(k.glyph) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.size) * 31u + k.flags + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(FontCollection& fonts, int size)
    : fonts_(fonts), size_(std::clamp(size, 64, 8192)) {
    pixels_.assign(static_cast<size_t>(size_) * size_, 0);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    glyphs_.clear();
    // The padding around glyphs is not written by Get, so its zeros come from this fill.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++version_;
}

bool GlyphAtlas::Pack(int w, int h, int& outX, int& outY) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > size_ || ph > size_) return false;
    // In a 64 texel atlas with the shelf filled to 50 and 20 high, a glyph 16 wide needs 17, and
    // 67 is too much: it goes to x 0, 20 lower.
    if (shelfX_ + pw > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + ph > size_) return false;
    outX = shelfX_;
    outY = shelfY_;
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(int face, uint32_t glyphId, float pixelSize, bool syntheticBold,
                                  bool italic) {
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const Key key{face, glyphId, px,
                  static_cast<uint8_t>((syntheticBold ? 1 : 0) | (italic ? 2 : 0))};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    GlyphBitmap bitmap;
    if (!fonts_.Rasterize(face, glyphId, px, syntheticBold, italic, bitmap)) {
        // The failure is cached as a blank, so the glyph is not rasterised again on each request.
        return glyphs_.emplace(key, AtlasGlyph{}).first->second;
    }
    AtlasGlyph g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            // Clearing cannot help a glyph larger than an empty atlas, so the cached ones are
            // kept.
            if (bitmap.width + kPadding > size_ || bitmap.height + kPadding > size_) {
                Log::Warning("ui: glyph {} at {} px does not fit a {} px atlas", glyphId, px,
                             size_);
                return kBlank;
            }
            Log::Info("ui: glyph atlas full ({} glyphs); starting it over", glyphs_.size());
            Clear();
            Pack(bitmap.width, bitmap.height, x, y);
        }
        g.x = x;
        g.y = y;
        g.width = bitmap.width;
        g.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + row * bitmap.width, bitmap.width,
                        pixels_.begin() + static_cast<size_t>(y + row) * size_ + x);
        }
        ++version_;
    }
    // Inserted after a possible Clear, which would have dropped the entry.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
