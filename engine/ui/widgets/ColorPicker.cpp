/*
 * Keeps a colour as hue, saturation, value and alpha, lets the pointer change the first three, and
 * draws the square, the hue bar and their markers. A press decides which part is held, and PickAt
 * then maps each pointer position to that part's values through SetHsv. SquareRect and HueBarRect
 * serve both picking and drawing, so what is seen and what is hit stay in step.
 */
#include "engine/ui/widgets/ColorPicker.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/UiDrawContext.h"
#include "engine/ui/draw/UiDrawList.h"

namespace engine {

// The pickedColor property writes through the silent setter, so setting it by reflection raises no
// event.
void ColorPicker::Reflect(TypeBuilder<ColorPicker>& t) {
    t.Field("interactable", &ColorPicker::interactable)
        .Field("hueBarFraction", &ColorPicker::hueBarFraction)
        .Field("gap", &ColorPicker::gap)
        .Property("pickedColor", &ColorPicker::color, &ColorPicker::SetColorWithoutNotify);
}

Color ColorPicker::color() const {
    Color c = Color::HSVToRGB(h_, s_, v_);
    c.a = alpha_;
    return c;
}

void ColorPicker::Set(Color c, bool notify) {
    const Color before = color();
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    if (s <= 0.0f || v <= 0.0f) h = h_;  // grey and black have no hue of their own
    h_ = h;
    s_ = s;
    v_ = v;
    alpha_ = std::clamp(c.a, 0.0f, 1.0f);
    // The resulting colours are compared, not the stored parts.
    if (notify && color() != before) onColorChanged.Invoke(color());
}

// Stores the parts directly instead of going through RGB, so dragging down to black keeps hue and
// saturation. While the colour is black, moving the hue still moves the marker but raises no
// event, because the colour stays the same.
void ColorPicker::SetHsv(float h, float s, float v) {
    const Color before = color();
    h_ = std::clamp(h, 0.0f, 1.0f);
    s_ = std::clamp(s, 0.0f, 1.0f);
    v_ = std::clamp(v, 0.0f, 1.0f);
    if (color() != before) onColorChanged.Invoke(color());
}

UiRect ColorPicker::SquareRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const UiRect r = rt->screenRect();
    // At width 200, fraction 0.15, gap 6 and pixel scale 1, the bar takes 30 and the square 164.
    // HueBarRect repeats this bar width, so change both together.
    const float bar = r.width * std::clamp(hueBarFraction, 0.0f, 0.5f);
    const float g = gap * rt->pixelScale().x;
    return UiRect(r.x, r.y, std::max(0.0f, r.width - bar - g), r.height);
}

UiRect ColorPicker::HueBarRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const UiRect r = rt->screenRect();
    const float bar = r.width * std::clamp(hueBarFraction, 0.0f, 0.5f);
    return UiRect(r.xMax() - bar, r.y, bar, r.height);
}

// Positions outside the held part are allowed: SetHsv clamps them to the nearest edge. With no
// part held this does nothing.
void ColorPicker::PickAt(Vec2 p) {
    if (dragging_ == Part::Square) {
        const UiRect sq = SquareRect();
        if (sq.width <= 0.0f || sq.height <= 0.0f) return;
        SetHsv(h_, (p.x - sq.x) / sq.width, (p.y - sq.y) / sq.height);
    } else if (dragging_ == Part::HueBar) {
        const UiRect bar = HueBarRect();
        if (bar.height <= 0.0f) return;
        // Hue runs bottom (0, red) to top (1, red again).
        SetHsv((p.y - bar.y) / bar.height, s_, v_);
    }
}

void ColorPicker::OnPointerDown(const PointerEventData& e) {
    // Cleared before the checks, so a press that is refused or lands in the gap leaves the drags
    // after it without effect.
    dragging_ = Part::None;
    if (!interactable || !CanvasGroup::InteractableOf(gameObject())) return;
    if (SquareRect().Contains(e.position))
        dragging_ = Part::Square;
    else if (HueBarRect().Contains(e.position))
        dragging_ = Part::HueBar;
    PickAt(e.position);
}

// The part caught by the press stays held, so sliding from the square onto the bar does not start
// changing the hue.
void ColorPicker::OnDrag(const PointerEventData& e) {
    PickAt(e.position);
}

void ColorPicker::OnPointerUp(const PointerEventData&) {
    dragging_ = Part::None;
}

void ColorPicker::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    // Only the alpha of the draw colour is used; its tint does not reach the picker's colours.
    const float a = DrawColor(ctx.alpha).a;
    if (a <= 0.0f) return;
    UiDrawList& list = ctx.list;
    const Vec2 uv{0.0f, 0.0f};
    const Vec2 uvs[4] = {uv, uv, uv, uv};
    auto quad = [&](const UiRect& r, Color bl, Color br, Color tr, Color tl) {
        // Vertex colours per corner: bottom-left, bottom-right, top-right, top-left.
        const Vec2 c[4] = {
            {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        const Color col[4] = {bl, br, tr, tl};
        // Taken before AddFan, which gives all corners one colour. The loop then recolours the
        // four new vertices, relying on their being appended in corner order.
        const auto base = static_cast<uint32_t>(list.vertices.size());
        list.AddFan(c, uvs, 4, bl, {});
        for (int i = 0; i < 4; ++i) list.vertices[base + i].color = col[i];
    };
    // Scales by the element's alpha alone. The picked colour's own alpha is not drawn, and its
    // marker appears opaque too.
    auto withAlpha = [&](Color c, float alpha) {
        c.a = alpha * a;
        return c;
    };

    // Saturation grows to the right (white to the pure hue), value upwards: a black overlay
    // fading out towards the top gives exactly hsv(h, x, y).
    const UiRect sq = SquareRect();
    const Color pure = Color::HSVToRGB(h_, 1.0f, 1.0f);
    const Color white = withAlpha(Color::White(), 1.0f), hue = withAlpha(pure, 1.0f);
    quad(sq, white, hue, hue, white);
    const Color black = withAlpha(Color::Black(), 1.0f), clear = withAlpha(Color::Black(), 0.0f);
    quad(sq, black, black, clear, clear);

    const UiRect bar = HueBarRect();
    // Six bands are enough because RGB changes linearly between hues a sixth apart: the first runs
    // from red to yellow, and blending its corner colours gives the hues between.
    for (int i = 0; i < 6; ++i) {
        const float y0 = bar.y + bar.height * static_cast<float>(i) / 6.0f;
        const float y1 = bar.y + bar.height * static_cast<float>(i + 1) / 6.0f;
        const Color c0 = withAlpha(Color::HSVToRGB(static_cast<float>(i) / 6.0f, 1, 1), 1);
        const Color c1 = withAlpha(Color::HSVToRGB(static_cast<float>(i + 1) / 6.0f, 1, 1), 1);
        quad(UiRect(bar.x, y0, bar.width, y1 - y0), c0, c0, c1, c1);
    }

    // Markers: a small dark-edged square on the pick and a line across the bar.
    const float m = std::max(2.0f, 4.0f * rt.pixelScale().x);
    const Vec2 pick{sq.x + sq.width * s_, sq.y + sq.height * v_};
    list.AddQuad(UiRect(pick.x - m, pick.y - m, 2 * m, 2 * m), uv, uv, withAlpha(Color::Black(), 1),
                 {});
    list.AddQuad(UiRect(pick.x - m + 1, pick.y - m + 1, 2 * m - 2, 2 * m - 2), uv, uv,
                 withAlpha(color(), 1), {});
    const float hy = bar.y + bar.height * h_;
    list.AddQuad(UiRect(bar.x - 1, hy - 1.5f, bar.width + 2, 3), uv, uv,
                 withAlpha(Color::White(), 1), {});
}

}  // namespace engine

ENGINE_REGISTER(engine::ColorPicker)
