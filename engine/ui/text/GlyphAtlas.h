#pragma once
// Rasterised glyphs packed into one single-channel (coverage) texture, cached by font face,
// glyph, pixel size and synthetic style. The render layer uploads Pixels() whenever Version()
// changes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontCollection;

struct AtlasGlyph {
    // Top-left texel of the bitmap in the atlas and its size; zero size for blank glyphs
    // (spaces), which have nothing to draw.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Bitmap placement relative to the glyph origin on the baseline, pixels: left edge to the
    // right of the origin, top edge above the baseline.
    int left = 0;
    int top = 0;
};

class GlyphAtlas {
public:
    // `size` x `size` texels (clamped to [64, 8192]).
    explicit GlyphAtlas(FontCollection& fonts, int size = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at `pixelSize` (rounded to whole pixels), rasterised and packed on first use.
    // When the atlas is full it is cleared and packing starts again (Generation() goes up), so
    // a draw list built across that point must be rebuilt. Unknown faces give a blank glyph.
    // The reference stays valid until the atlas is cleared.
    const AtlasGlyph& Get(int face, uint32_t glyphId, float pixelSize, bool syntheticBold,
                          bool italic);

    int Width() const { return size_; }
    int Height() const { return size_; }
    // Width() * Height() bytes, top row first.
    const uint8_t* Pixels() const { return pixels_.data(); }
    // Goes up whenever pixels change.
    uint64_t Version() const { return version_; }
    // Goes up whenever the atlas is cleared.
    uint32_t Generation() const { return generation_; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    void Clear();

private:
    struct Key {
        int face;
        uint32_t glyph;
        int size;
        uint8_t flags;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    bool Pack(int w, int h, int& outX, int& outY);

    FontCollection& fonts_;
    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    // Shelf packer: rows of glyphs, the current one filling left to right.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint32_t generation_ = 0;
};

}  // namespace engine
