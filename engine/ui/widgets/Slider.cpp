/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rects. A press
 * or drag is turned into a 0..1 position along the track and passed to SetNormalizedValue. Set
 * clamps the value, refreshes the rects and then tells listeners.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    // The range comes before the value so loading clamps against the right range.
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChangedCalls)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Method("SetValue", &Slider::SetValue);
}

// The ends are ordered first because std::clamp needs lo <= hi and the range may be given
// backwards. NaN and both infinities become the lower end.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A backwards range still works, as the signs cancel: from 10
    // to 0, value 4 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    // Compared after clamping, so with a maximum of 10, setting 15 while already at 10 raises no
    // event.
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value is unchanged, since the range or direction may differ, and before
    // the events so listeners find the rects up to date.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
        BoundArgument arg;
        arg.kind = BoundArgument::Kind::Float;
        arg.f = value_;
        onValueChangedCalls.Invoke(arg);
    }
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors are reset first so no edge is left over from another direction. With t =
        // 0.25 a reversed fill then covers 0.75 to 1.
        fill->anchorMin = Vec2::Zero();
        fill->anchorMax = Vec2::One();
        if (reversed)
            fill->anchorMin[axis] = 1.0f - t;
        else
            fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(Vec2 p) {
    const RectTransform* track = nullptr;
    // The parent is measured because the handle and fill move with the value. The handle's parent
    // is preferred, then the fill's, then this element's own rect.
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (!part) continue;
        Transform* parent = part->transform()->parent();
        if (parent && (track = parent->gameObject()->GetComponent<RectTransform>())) break;
    }
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const UiRect& r = track->screenRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0.0f) return;
    float t = horizontal ? (p.x - r.x) / extent : (p.y - r.y) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    // Mirrors the position as UpdateVisuals does: a quarter of the way from the left in
    // RightToLeft means 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

// Brings the rects in line with the value even if nothing has called Set.
void Slider::Start() {
    UpdateVisuals();
}

}  // namespace engine

ENGINE_REGISTER(engine::Slider)
