#pragma once
// A text label: shaped with the UI's font chain at the pixel size it is shown at, wrapped to
// its rect, aligned in nine ways. Rich text tags (<b>, <i>, <color>, <size>) are honoured
// unless richText is off. Best fit shrinks the size (from fontSize down to bestFitMinSize)
// until the text fits the rect.
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class TextShaper;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic)

    std::string text;
    float fontSize = 24.0f;  // canvas units; the largest size when best fit is on
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    float bestFitMinSize = 10.0f;
    float lineSpacing = 1.0f;

    virtual bool UsesRichText() const { return richText; }

    // Lays the text out for a rect of `width` x `height` pixels at `pixelsPerUnit`; cached
    // until something changes. The layout's sizes are pixels.
    const TextLayout& Layout(TextShaper& shaper, float width, float height, float pixelsPerUnit);
    // Results of the last layout: the glyphs, and the size used (canvas units) after best fit.
    const TextLayout& layout() const { return layout_; }
    float resolvedFontSize() const { return resolvedSize_; }

    void Populate(UiDrawContext& ctx, const RectTransform& rt) override;

private:
    struct Key {
        std::string text;
        float fontSize, minSize, lineSpacing, width, height, pixelsPerUnit;
        bool bold, italic, wrap, rich, bestFit;
        TextAnchor alignment;
        Color color;
        bool operator==(const Key&) const = default;
    };
    TextLayout LayoutAt(TextShaper& shaper, float size, const Key& key) const;

    Key key_{};
    bool cached_ = false;
    TextLayout layout_;
    float resolvedSize_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                  "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
