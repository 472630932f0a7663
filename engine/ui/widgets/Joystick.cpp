/*
 * Holds a pull vector set by the pointer or by code, and adds the input axes only when Direction
 * is read. Press and drag both go through PullTo, which also moves the knob; release sets pull and
 * knob back to zero.
 */
#include "engine/ui/widgets/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("knob", &Joystick::knob)
        .Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis);
}

Vec2 Joystick::Direction() const {
    Vec2 d = pull_;
    if (!horizontalAxis.empty()) d.x += Input::GetAxisRaw(horizontalAxis);
    if (!verticalAxis.empty()) d.y += Input::GetAxisRaw(verticalAxis);
    // The limit is per axis, not by length: a pull of (1, 0) plus a vertical axis of 1 gives (1,
    // 1).
    return Vec2(std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f));
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    PullTo(e.position);
}
void Joystick::OnDrag(const PointerEventData& e) {
    PullTo(e.position);
}

void Joystick::OnPointerUp(const PointerEventData&) {
    pull_ = Vec2::Zero();
    if (RectTransform* k = knob.Get()) k->anchoredPosition = Vec2::Zero();
}

void Joystick::SetPull(Vec2 d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Scaling keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    pull_ = len > 1.0f ? Vec2(d.x / len, d.y / len) : d;
}

void Joystick::PullTo(Vec2 p) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect& r = rt->screenRect();
    // The shorter side sets the rim, so a 200 by 100 rect has a radius of 50.
    const float radius = 0.5f * std::min(r.width, r.height);
    if (radius <= 0.0f) return;
    Vec2 d((p.x - (r.x + 0.5f * r.width)) / radius, (p.y - (r.y + 0.5f * r.height)) / radius);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 1.0f) d = Vec2(d.x / len, d.y / len);
    pull_ = d;
    if (RectTransform* k = knob.Get()) {
        const Vec2 size = rt->sizeDelta;
        k->anchoredPosition = Vec2(d.x * 0.5f * size.x, d.y * 0.5f * size.y);
    }
}

}  // namespace engine

ENGINE_REGISTER(engine::Joystick)
