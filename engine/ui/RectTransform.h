#pragma once
// Where a UI element sits inside its parent's rect: anchors (fractions of the parent rect),
// a pivot (fraction of its own rect), an offset of the pivot from the anchors and a size
// added to the anchors' span. The UI module computes the rect each layout pass; the
// Transform's local scale (x, y) scales the element and its children about the pivot.
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Maps an element's own coordinates to canvas units: offset + scale * p.
struct UiMapping {
    Vec2 offset = Vec2::Zero();
    Vec2 scale = Vec2::One();
    Vec2 Apply(Vec2 p) const { return offset + scale * p; }
    UiRect Apply(const UiRect& r) const {
        const Vec2 a = Apply(r.min()), b = Apply(r.max());
        return UiRect::MinMax(a.x, a.y, b.x, b.y);
    }
};

class RectTransform final : public Component {
    ENGINE_TYPE(RectTransform, Component)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition = Vec2::Zero();
    Vec2 sizeDelta{100.0f, 100.0f};

    // Stretch to fill the parent (anchors 0..1, no offsets).
    void SetFill();
    // Fixed size at the parent's point `anchor`, pivot there too.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size);

    // Results of the last layout pass.
    // In canvas units (origin bottom-left of the canvas), scales of the parents included.
    const UiRect& rect() const { return rect_; }
    // In window pixels (origin bottom-left), like input positions.
    const UiRect& screenRect() const { return screenRect_; }
    // Canvas units to window pixels for this element (canvas scale times the parents' scales).
    Vec2 pixelScale() const { return pixelScale_; }
    // The element's rect in its parent's coordinates and the mapping of its own coordinates
    // to canvas units (what its children are laid out in).
    const UiRect& localRect() const { return localRect_; }
    const UiMapping& mapping() const { return mapping_; }
    // Whether a layout pass has placed this element since it was created.
    bool laidOut() const { return laidOut_; }

    // One layout step: place this element in `parentRect` (parent coordinates) through
    // `parentMapping`, with `canvasScale` pixels per canvas unit.
    void Place(const UiRect& parentRect, const UiMapping& parentMapping, float canvasScale);
    // Set the result directly (the canvas's own rect).
    void PlaceAt(const UiRect& rect, float canvasScale);
    // Moves the last result by `delta` canvas units, for widgets that move an element between
    // layout passes and read its rect again before the next one.
    void OffsetPlaced(Vec2 delta);

private:
    UiRect localRect_;
    UiMapping mapping_;
    UiRect rect_;
    UiRect screenRect_;
    Vec2 pixelScale_ = Vec2::One();
    bool laidOut_ = false;
};

}  // namespace engine
