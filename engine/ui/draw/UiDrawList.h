#pragma once
// What the UI hands to the render layer each frame: indexed triangles in screen pixels,
// batched into commands that share a texture and a clip rect. Commands are in draw order
// (canvases by sorting order, then their children in hierarchy order); later ones paint over
// earlier ones.
//
// Conventions the renderer relies on:
// - positions are window pixels, origin bottom-left, +Y up (the same space as input);
// - uv (0, 0) is the first texel of the pixel data, i.e. the top-left of an image stored top
//   row first; glyph atlas rows are stored top row first as well;
// - colours are straight (not premultiplied) alpha, written as-is (no linear conversion);
//   blend SRC_ALPHA / ONE_MINUS_SRC_ALPHA, no depth test, no face culling;
// - None: colour only. GlyphAtlas: the atlas's single channel is coverage, so the result is
//   (rgb, a * coverage). Sprite: texture RGBA times the vertex colour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GlyphAtlas;

enum class UiTextureKind : uint8_t { None, GlyphAtlas, Sprite };

struct UiTexture {
    UiTextureKind kind = UiTextureKind::None;
    // Sprite: index into UiDrawList::sprites. Unused otherwise (there is one glyph atlas).
    uint32_t id = 0;
};

constexpr bool operator==(UiTexture a, UiTexture b) {
    return a.kind == b.kind && a.id == b.id;
}

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// The renderer uploads vertices as they are: 8 tightly packed floats.
static_assert(sizeof(UiVertex) == 32, "UiVertex must stay 8 packed floats");

struct UiDrawCommand {
    UiTexture texture;
    // Scissor in window pixels (bottom-left origin, like glScissor); only when clipped.
    bool clipped = false;
    UiRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    Vec2 screenSize;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Sprite names referenced by Sprite textures; the render layer resolves them to textures.
    std::vector<std::string> sprites;
    // The atlas GlyphAtlas textures sample; null when no text was drawn.
    const GlyphAtlas* atlas = nullptr;

    void Clear();

    // Index of `name` in `sprites`, added on first use.
    uint32_t SpriteId(std::string_view name);

    // Everything added from now on uses this clip (none by default).
    void SetClip(const UiRect& clip) { clipped_ = true, clip_ = clip; }
    void ClearClip() { clipped_ = false; }

    // Axis-aligned quad; uv0 is the uv at the top-left corner, uv1 at the bottom-right.
    void AddQuad(const UiRect& rect, Vec2 uv0, Vec2 uv1, Color color, UiTexture texture = {});
    // Four corners in order bottom-left, bottom-right, top-right, top-left (for slanted glyphs).
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color, UiTexture texture);
    // Triangle fan around corners[0] (filled images: radial pie wedges, clipped quads).
    void AddFan(const Vec2* points, const Vec2* uvs, int count, Color color, UiTexture texture);

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    // The command the next primitive goes into, opening one when texture or clip changes.
    UiDrawCommand& CommandFor(UiTexture texture);

    bool clipped_ = false;
    UiRect clip_;
};

}  // namespace engine
