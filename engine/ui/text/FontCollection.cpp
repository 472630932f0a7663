/*
 * Reads font files into memory blobs, opens each in both FreeType and HarfBuzz, and hands out
 * small integer indices for them. Building the chain tries candidate paths in order and ends in
 * LoadFace, which appends to a list that does not shrink before destruction, so an index stays
 * valid. Glyph lookup goes to the HarfBuzz side of a face and drawing to the FreeType side.
 * Drawing is const but changes the face's pixel size and glyph slot, so calls that share a
 * collection must not overlap.
 */
#include "engine/ui/text/FontCollection.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/text/FontCollectionImpl.h"

#include FT_OUTLINE_H

namespace engine {

namespace {

// Face() returns a reference, so an unknown index needs an object that outlives the call. Its
// unitsPerEm of 1000 keeps callers that divide by it away from zero.
const FontFaceInfo kNoFace{};

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDroid = "/usr/share/fonts/truetype/droid/";

std::string Join(const char* dir, const char* file) {
    return std::string(dir) + file;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a missing directory or denied access into false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec);
}

void DestroyFace(LoadedFace& f) {
    // FreeType reads glyphs straight from the blob's memory, so its face has to go before the blob
    // does. The null checks let a half-built face from LoadFace pass through here too.
    if (f.ftFace) FT_Done_Face(f.ftFace);
    if (f.hbFont) hb_font_destroy(f.hbFont);
    if (f.hbFace) hb_face_destroy(f.hbFace);
    if (f.blob) hb_blob_destroy(f.blob);
    f = LoadedFace{};
}

}  // namespace

FontCollection::FontCollection() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->ft) != 0) {
        Log::Error("ui: FreeType failed to start; text will not render");
        // With a null library LoadFace returns -1, so the program runs on with an empty chain.
        impl_->ft = nullptr;
    }
}

FontCollection::~FontCollection() {
    // Faces go first: FT_Done_FreeType also frees the faces still open in the library, and
    // FT_Done_Face would then run on dead handles.
    for (auto& f : impl_->faces) DestroyFace(*f);
    impl_->faces.clear();
    if (impl_->ft) FT_Done_FreeType(impl_->ft);
}

std::vector<FontSource> FontCollection::DefaultSources() {
    return {
        {"Latin/Cyrillic/Greek",
         {Join(kNoto, "NotoSans-Regular.ttf"), Join(kDejaVu, "DejaVuSans.ttf")},
         {Join(kNoto, "NotoSans-Bold.ttf"), Join(kDejaVu, "DejaVuSans-Bold.ttf")}},
        {"Devanagari",
         {Join(kNoto, "NotoSansDevanagari-Regular.ttf"),
          Join(kNoto, "NotoSerifDevanagari-Regular.ttf")},
         {Join(kNoto, "NotoSansDevanagari-Bold.ttf"), Join(kNoto, "NotoSerifDevanagari-Bold.ttf")}},
        {"Arabic",
         {Join(kNoto, "NotoSansArabic-Regular.ttf"), Join(kNoto, "NotoNaskhArabic-Regular.ttf")},
         {Join(kNoto, "NotoSansArabic-Bold.ttf"), Join(kNoto, "NotoNaskhArabic-Bold.ttf")}},
        {"CJK", {Join(kDroid, "DroidSansFallbackFull.ttf")}, {}},
        {"Symbols", {Join(kDejaVu, "DejaVuSans.ttf")}, {Join(kDejaVu, "DejaVuSans-Bold.ttf")}},
    };
}

int FontCollection::AddDefaultChain() {
    int added = 0;
    for (const FontSource& s : DefaultSources()) added += AddToChain(s) ? 1 : 0;
    if (added == 0) Log::Error("ui: no font of the default chain was found; text shows nothing");
    return added;
}

bool FontCollection::AddToChain(const FontSource& source) {
    auto firstLoadable = [&](const std::vector<std::string>& paths) {
        for (const std::string& p : paths) {
            // A file that exists but fails to load is passed over like a missing one, and the next
            // candidate gets its turn.
            if (!Exists(p)) continue;
            const int face = LoadFace(p);
            if (face >= 0) return face;
        }
        return -1;
    };
    FontChainEntry entry;
    entry.label = source.label;
    entry.regularFace = firstLoadable(source.regular);
    if (entry.regularFace < 0) {
        std::string tried;
        for (const std::string& p : source.regular) tried += (tried.empty() ? "" : ", ") + p;
        Log::Warning("ui: no font found for '{}' (tried {}); the fallback chain goes on without it",
                     source.label, tried);
        return false;
    }
    // No bold file is not a failure: boldFace stays at -1 and the entry is still added, as happens
    // for CJK, whose bold list is empty.
    entry.boldFace = firstLoadable(source.bold);
    chain_.push_back(std::move(entry));
    return true;
}

int FontCollection::LoadFace(const std::string& path) {
    // Paths are compared as text. DejaVuSans.ttf is listed for both Latin and Symbols, so when
    // both pick it they share one index.
    for (size_t i = 0; i < impl_->faces.size(); ++i) {
        if (impl_->faces[i]->info.path == path) return static_cast<int>(i);
    }
    if (!impl_->ft) return -1;
    auto f = std::make_unique<LoadedFace>();
    f->blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!f->blob) {
        Log::Warning("ui: cannot read font file '{}'", path);
        return -1;
    }
    unsigned int length = 0;
    const char* data = hb_blob_get_data(f->blob, &length);
    // FT_New_Memory_Face does not copy the data, which is why the blob is kept in LoadedFace for
    // as long as the face.
    if (FT_New_Memory_Face(impl_->ft, reinterpret_cast<const FT_Byte*>(data),
                           static_cast<FT_Long>(length), 0, &f->ftFace) != 0) {
        Log::Warning("ui: '{}' is not a font FreeType can read", path);
        f->ftFace = nullptr;
        DestroyFace(*f);
        return -1;
    }
    f->hbFace = hb_face_create(f->blob, 0);
    f->hbFont = hb_font_create(f->hbFace);
    const unsigned int upem = hb_face_get_upem(f->hbFace);
    hb_font_set_scale(f->hbFont, static_cast<int>(upem), static_cast<int>(upem));

    hb_font_extents_t ext{};
    hb_font_get_h_extents(f->hbFont, &ext);
    f->info.path = path;
    f->info.family = f->ftFace->family_name ? f->ftFace->family_name : "";
    f->info.unitsPerEm = static_cast<int>(upem);
    f->info.ascender = ext.ascender;
    f->info.descender = ext.descender;
    f->info.lineGap = ext.line_gap;
    impl_->faces.push_back(std::move(f));
    return static_cast<int>(impl_->faces.size() - 1);
}

int FontCollection::FaceCount() const {
    return static_cast<int>(impl_->faces.size());
}

const FontFaceInfo& FontCollection::Face(int face) const {
    const LoadedFace* f = impl_->Get(face);
    return f ? f->info : kNoFace;
}

bool FontCollection::HasGlyph(int face, char32_t codepoint) const {
    const LoadedFace* f = impl_->Get(face);
    hb_codepoint_t glyph = 0;
    // Glyph 0 is .notdef, so a mapping to it counts as missing.
    return f && hb_font_get_nominal_glyph(f->hbFont, codepoint, &glyph) && glyph != 0;
}

bool FontCollection::Rasterize(int face, uint32_t glyphId, int pixelSize, bool syntheticBold,
                               bool italic, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    LoadedFace* f = impl_->Get(face);
    if (!f || pixelSize <= 0) return false;
    if (f->ftPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f->ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        f->ftPixelSize = pixelSize;
    }
    // Light hinting only snaps vertically, so the horizontal advances HarfBuzz computed from
    // the unhinted outlines still match what is drawn.
    if (FT_Load_Glyph(f->ftFace, glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return false;
    }
    FT_GlyphSlot slot = f->ftFace->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (syntheticBold) {
            // FreeType outlines use 1/64 pixel units: at 24 px the strength is 24 / 24 = 1 px,
            // passed as 64.
            const auto strength = static_cast<FT_Pos>(
                std::lround(SyntheticBoldAdvance(static_cast<float>(pixelSize)) * 64.0f));
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
        if (italic) {
            // The matrix is in 16.16 fixed point, where 0x10000 is 1. A slant of 0.2 becomes
            // 13107, so a point 10 px above the baseline moves about 2 px right.
            FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows of the FreeType bitmap lie pitch bytes apart, which can be more than the width,
        // while the output is packed without gaps.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::copy(src, src + out.width, out.pixels.begin() + row * out.width);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x) {
                // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
                out.pixels[row * out.width + x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
        }
    }
    return true;
}

}  // namespace engine
