#pragma once
// FreeType / HarfBuzz handles behind FontCollection. Only the text .cpp files include this.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <vector>

#include "engine/ui/text/FontCollection.h"

namespace engine {

struct LoadedFace {
    FontFaceInfo info;
    hb_blob_t* blob = nullptr;  // the mapped file, shared by FreeType and HarfBuzz
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;  // scale = units per em, so positions come out in font units
    FT_Face ftFace = nullptr;
    int ftPixelSize = 0;  // size FreeType is currently set to
};

struct FontCollection::Impl {
    FT_Library ft = nullptr;
    std::vector<std::unique_ptr<LoadedFace>> faces;

    LoadedFace* Get(int face) const {
        return face >= 0 && face < static_cast<int>(faces.size()) ? faces[face].get() : nullptr;
    }
};

}  // namespace engine
