/*
 * Moves a content rect within a view rect and reports where it stands. Drags, wheel steps and
 * SetNormalizedPosition all become a shift in canvas units and end in ScrollBy, the one place that
 * limits and applies it. The calculations use the rects of the last layout, so ScrollBy does
 * nothing until the content has been laid out.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace {

// Allowed shift of a content span [lo, hi] inside a view span [vlo, vhi]: a shorter content
// is pinned at `pinHigh` end, a longer one may move as long as it covers the view.
void Range(float lo, float hi, float vlo, float vhi, bool pinHigh, float& minShift,
           float& maxShift) {
    if (hi - lo <= vhi - vlo) {
        minShift = maxShift = pinHigh ? vhi - hi : vlo - lo;
    } else {
        // Content from -200 to 100 in a view from 0 to 100 may shift by 0 to 200: it already
        // touches the high end and can only move up.
        minShift = vhi - hi;
        maxShift = vlo - lo;
    }
}

}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    RectTransform* c = content.Get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view || !c->laidOut()) return;
    const UiRect& cr = c->rect();
    const UiRect& vr = view->rect();
    Vec2 shift = Vec2::Zero();
    float lo = 0.0f, hi = 0.0f;
    if (horizontal) {
        Range(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax(), false, lo, hi);
        // The limits hold even for a zero delta, so content that has left its range, for instance
        // after a resize, is pulled back by any call. Short content rests at the left, and at the
        // top on the vertical axis.
        shift.x = std::clamp(delta.x, lo, hi);
    }
    if (vertical) {
        Range(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax(), true, lo, hi);
        shift.y = std::clamp(delta.y, lo, hi);
    }
    // At an end, pushing further moves nothing and raises no event.
    if (shift == Vec2::Zero()) return;
    // Canvas units to the content's parent units.
    Vec2 parentScale = Vec2::One();
    if (Transform* p = c->transform()->parent()) {
        if (const RectTransform* prt = p->gameObject()->GetComponent<RectTransform>()) {
            parentScale = prt->mapping().scale;
        }
    }
    // A shift of 10 under a parent scale of 2 adds 5 to the position. An axis with zero scale is
    // left alone, as it cannot be converted.
    if (parentScale.x != 0.0f) c->anchoredPosition.x += shift.x / parentScale.x;
    if (parentScale.y != 0.0f) c->anchoredPosition.y += shift.y / parentScale.y;
    // Keep the cached rect in step until the next layout pass.
    c->OffsetPlaced(shift);
    // Comes after the cached rect has moved, since normalizedPosition reads that rect.
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return {0.0f, 1.0f};
    const UiRect& cr = c->rect();
    const UiRect& vr = view->rect();
    // An axis where the content fits keeps these values, the left and top ends, which also avoids
    // dividing by zero.
    Vec2 p{0.0f, 1.0f};
    if (cr.width > vr.width) p.x = std::clamp((vr.x - cr.x) / (cr.width - vr.width), 0.0f, 1.0f);
    if (cr.height > vr.height) {
        // Content at y -200, 300 high, in a view at 0, 100 high, gives 200 / 200 = 1, the top.
        p.y = std::clamp((vr.y - cr.y) / (cr.height - vr.height), 0.0f, 1.0f);
    }
    return p;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    const RectTransform* c = content.Get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    const UiRect& cr = c->rect();
    const UiRect& vr = view->rect();
    // Solves normalizedPosition for the content's origin: in the same example p.y = 0.5 asks for y
    // = -100. ScrollBy then ignores an axis that is switched off.
    const float targetX = vr.x - std::clamp(p.x, 0.0f, 1.0f) * (cr.width - vr.width);
    const float targetY = vr.y - std::clamp(p.y, 0.0f, 1.0f) * (cr.height - vr.height);
    ScrollBy({targetX - cr.x, targetY - cr.y});
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const RectTransform* view = GetComponent<RectTransform>();
    if (!view) return;
    const Vec2 s = view->pixelScale();
    // Pointer movement is divided by the pixel scale to get canvas units, so the content keeps
    // pace with the pointer.
    ScrollBy({s.x != 0.0f ? e.delta.x / s.x : 0.0f, s.y != 0.0f ? e.delta.y / s.y : 0.0f});
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Wheel up shows what is above: the content moves down.
    ScrollBy({e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity});
}

}  // namespace engine

ENGINE_REGISTER(engine::ScrollRect)
