#pragma once
// A scroll list: drag (or wheel) moves `content` inside this element's rect, kept so the
// content never leaves a gap at either end. Put a RectMask on the same object to clip.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour, public PointerHandler {
    ENGINE_TYPE(ScrollRect, Behaviour)

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas units per wheel step
    Action<Vec2> onValueChanged;      // normalized position after a move

    // 0..1 per axis: x 0 = left end, y 1 = top end (where a list starts). Uses the last
    // layout's rects.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    // Moves the content by `delta` canvas units, kept inside the ends.
    void ScrollBy(Vec2 delta);

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
};

}  // namespace engine
