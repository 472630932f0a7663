/*
 * Turns a label's string and style into glyph quads. Populate asks Layout for the text shaped at
 * the rect's current pixel size, then adds a quad to the context's draw list for each glyph that
 * has a bitmap. Layout keeps its last inputs in key_ and returns layout_ untouched while they
 * match, so shaping, and the best-fit search that calls LayoutAt repeatedly, runs again only when
 * an input differs.
 */
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/UiDrawContext.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

namespace {
// Column and Row rely on TextAnchor listing its values row by row, three to a row: LowerCenter is
// 7, so 7 % 3 gives column 1 and 7 / 3 gives row 2. Reordering the enum breaks both.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("italic", &Text::italic)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("bestFit", &Text::bestFit)
        .Field("bestFitMinSize", &Text::bestFitMinSize)
        .Field("lineSpacing", &Text::lineSpacing);
}

// Takes a size in canvas units and scales it to pixels for the shaper. It leaves the cached
// members alone, so the best-fit search can try sizes freely.
TextLayout Text::LayoutAt(TextShaper& shaper, float size, const Key& key) const {
    TextSettings s;
    s.style.size = size * key.pixelsPerUnit;
    s.style.bold = key.bold;
    s.style.italic = key.italic;
    s.style.color = key.color;
    s.richText = key.rich;
    s.lineSpacing = key.lineSpacing;
    // Zero stands for no wrapping here, so a wrapped rect with no width is raised to one pixel to
    // keep the two cases apart.
    s.maxWidth = key.wrap ? std::max(key.width, 1.0f) : 0.0f;
    const int column = Column(key.alignment);
    s.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    return shaper.Layout(key.text, s);
}

const TextLayout& Text::Layout(TextShaper& shaper, float width, float height, float pixelsPerUnit) {
    // The initialisers follow Key's declaration order; swapping two neighbours of the same type
    // would still compile. A scale of zero or less is replaced by 1.
    Key key{text,
            fontSize,
            bestFitMinSize,
            lineSpacing,
            width,
            height,
            pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f,
            bold,
            italic,
            wrap,
            UsesRichText(),
            bestFit,
            alignment,
            color};
    if (cached_ && key == key_) return layout_;
    key_ = key;
    cached_ = true;

    const float maxSize = std::max(fontSize, 1.0f);
    resolvedSize_ = maxSize;
    layout_ = LayoutAt(shaper, maxSize, key);
    // With wrap on only the height decides, as the width was already given to the shaper as its
    // limit. The 0.01 pixel slack absorbs rounding error.
    auto fits = [&](const TextLayout& l) {
        return l.height <= height + 0.01f && (wrap || l.width <= width + 0.01f);
    };
    if (bestFit && !fits(layout_)) {
        // Largest whole size that fits; the minimum when nothing does.
        int lo = static_cast<int>(std::ceil(std::clamp(bestFitMinSize, 1.0f, maxSize)));
        int hi = static_cast<int>(std::floor(maxSize));
        if (hi < lo) hi = lo;
        int best = lo;
        // Binary search that assumes smaller text fits if larger text does. With sizes 10 to 24
        // and 19 the largest that fits, it tries 17 (fits), 21 (no), 19 (fits) and 20 (no), and
        // ends with best at 19.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(LayoutAt(shaper, static_cast<float>(mid), key))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        resolvedSize_ = static_cast<float>(best);
        // Laid out once more because the last size tried may not be the best one.
        layout_ = LayoutAt(shaper, resolvedSize_, key);
    }
    return layout_;
}

void Text::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    const UiRect r = rt.screenRect();
    const TextLayout& l = Layout(ctx.shaper, r.width, r.height, rt.pixelScale().y);
    if (l.glyphs.empty()) return;

    const int row = Row(alignment);
    // Screen y grows upwards, so top is the text's upper edge. For a rect from y 100 to 160 and
    // text 20 high it is 160, 140 or 120 for the upper, middle and lower rows.
    const float top = row == 0   ? r.yMax()
                      : row == 1 ? r.center().y + l.height * 0.5f
                                 : r.y + l.height;
    // The column multiplies half the spare width: a 200 wide rect and a 120 wide box give offsets
    // of 0, 40 or 80.
    const float left = r.x + (r.width - l.boxWidth) * 0.5f * static_cast<float>(Column(alignment));
    const Color tint = this->tint();
    const float atlasW = static_cast<float>(ctx.atlas.Width());
    const float atlasH = static_cast<float>(ctx.atlas.Height());
    ctx.list.atlas = &ctx.atlas;
    for (const PositionedGlyph& g : l.glyphs) {
        const AtlasGlyph& a = ctx.atlas.Get(g.face, g.glyphId, g.size, g.syntheticBold, g.italic);
        if (a.width == 0) continue;
        // Whole pixels keep the glyphs as crisp as they were rasterised.
        const float ox = std::round(left + g.x) + static_cast<float>(a.left);
        // g.y runs down from the text's top, hence the subtraction. The result is the bitmap's
        // upper edge, and the quad starts a bitmap height below it.
        const float oy = std::round(top - g.y) + static_cast<float>(a.top);
        const UiRect quad(ox, oy - static_cast<float>(a.height), static_cast<float>(a.width),
                          static_cast<float>(a.height));
        Color c = g.color * tint;
        c.a *= ctx.alpha;
        ctx.list.AddQuad(quad, {a.x / atlasW, a.y / atlasH},
                         {(a.x + a.width) / atlasW, (a.y + a.height) / atlasH}, c,
                         {UiTextureKind::GlyphAtlas, 0});
    }
}

}  // namespace engine

ENGINE_REGISTER(engine::Text)
