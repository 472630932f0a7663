#pragma once
// The loaded font faces and the fallback chain the shaper walks: for each run of text the
// first chain entry whose font has every glyph wins. Fonts are found by path (no fontconfig);
// a font that is missing is a logged warning and the chain goes on without it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontFaceInfo {
    std::string path;
    std::string family;
    int unitsPerEm = 1000;
    // Font units; descender is negative (below the baseline).
    int ascender = 0;
    int descender = 0;
    int lineGap = 0;
};

// One entry of the fallback chain: a regular face and, if the family has one, a bold face
// (otherwise bold text is emboldened synthetically).
struct FontChainEntry {
    std::string label;
    int regularFace = -1;
    int boldFace = -1;
};

// Where to look for one chain entry: the first existing file of each list is used.
struct FontSource {
    std::string label;
    std::vector<std::string> regular;
    std::vector<std::string> bold;
};

// A rasterised glyph: 8-bit coverage, `width` x `height`, top row first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels right of the origin
    int top = 0;   // pixels above the baseline
    std::vector<uint8_t> pixels;
};

class FontCollection {
public:
    FontCollection();
    ~FontCollection();
    FontCollection(const FontCollection&) = delete;
    FontCollection& operator=(const FontCollection&) = delete;

    // Latin/Cyrillic/Greek, Devanagari, Arabic, CJK, then a wide symbol font, from the
    // distribution's font packages.
    static std::vector<FontSource> DefaultSources();

    // Adds every default source that can be found; returns how many chain entries were added.
    int AddDefaultChain();
    // Appends one chain entry; false (with a warning) when no regular face could be loaded.
    bool AddToChain(const FontSource& source);

    // Loads a face file (a file already loaded gives its existing index); -1 on failure.
    int LoadFace(const std::string& path);

    int FaceCount() const;
    const FontFaceInfo& Face(int face) const;
    const std::vector<FontChainEntry>& Chain() const { return chain_; }

    // Whether `face` maps `codepoint` to a real glyph.
    bool HasGlyph(int face, char32_t codepoint) const;
    // The glyph at `pixelSize`, with synthetic emboldening / slant. False for an unknown face
    // or a glyph FreeType cannot load.
    bool Rasterize(int face, uint32_t glyphId, int pixelSize, bool syntheticBold, bool italic,
                   GlyphBitmap& out) const;

    // Extra advance synthetic bold adds to each glyph at `pixelSize`.
    static float SyntheticBoldAdvance(float pixelSize) { return pixelSize / 24.0f; }
    // Horizontal shear of synthetic italics (x += y * slant).
    static constexpr float kItalicSlant = 0.2f;

    // Internals for the shaper (HarfBuzz font handle, opaque here to keep headers light).
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    std::vector<FontChainEntry> chain_;
};

}  // namespace engine
