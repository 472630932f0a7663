#pragma once
// The 2D UI over the finished frame: the UI's draw list (triangles in window pixels, batched by
// texture and clip rect) with straight alpha blending, no depth and no culling. The glyph
// atlas is re-uploaded when its version moves on; sprites come from the content folder.
#include <cstdint>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

class UiDrawList;
class GlyphAtlas;

class UiPass {
public:
    UiPass() : sprites_(GlTextureCache::Usage::Ui) {}
    ~UiPass();
    bool Init();
    // Draws into the currently bound framebuffer of `width` x `height` pixels. The list's
    // screenSize maps onto it (they match unless the window was resized since it was built).
    // Returns the triangles drawn.
    int Draw(const UiDrawList& list, int width, int height);

private:
    void UploadAtlas(const GlyphAtlas& atlas);

    GlProgram program_;
    int screenSize_ = -1, mode_ = -1, texture_ = -1;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    unsigned atlasTexture_ = 0;
    const GlyphAtlas* atlas_ = nullptr;
    uint64_t atlasVersion_ = 0;
    GlTextureCache sprites_;
};

}  // namespace engine
