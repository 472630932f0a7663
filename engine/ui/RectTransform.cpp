/*
 * Turns anchors, pivot, offset and size into placed rects. Place computes localRect_ in the
 * parent's coordinates, then maps it to canvas units and window pixels; PlaceAt writes the same
 * results directly. Parents must be placed first, because a child is laid out from its parent's
 * fresh localRect_ and mapping_.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::SetFill() {
    anchorMin = Vec2::Zero();
    anchorMax = Vec2::One();
    anchoredPosition = Vec2::Zero();
    sizeDelta = Vec2::Zero();
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Place(const UiRect& parentRect, const UiMapping& parentMapping,
                          float canvasScale) {
    const Vec2 lo = parentRect.min() + parentRect.size() * anchorMin;
    const Vec2 hi = parentRect.min() + parentRect.size() * anchorMax;
    // With anchors 0..1 in a 200 x 100 parent at the origin, a centre pivot and sizeDelta (-20,
    // -20), size is 180 x 80 and min is (10, 10): a margin of 10 all round.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    localRect_ = UiRect(min.x, min.y, size.x, size.y);

    // Scale about the pivot: p -> parent(pivot + s * (p - pivot)).
    const Vec3& s3 = transform()->localScale();
    const Vec2 s(s3.x, s3.y);
    mapping_.scale = parentMapping.scale * s;
    // This offset keeps the pivot still: under an unscaled parent, pivot 100 at scale 0.5 gets
    // offset 50, and 50 + 0.5 * 100 is 100 again.
    mapping_.offset = parentMapping.offset + parentMapping.scale * (pivotAt * (Vec2::One() - s));
    rect_ = mapping_.Apply(localRect_);
    screenRect_ = UiRect(rect_.x * canvasScale, rect_.y * canvasScale, rect_.width * canvasScale,
                         rect_.height * canvasScale);
    pixelScale_ = mapping_.scale * canvasScale;
    laidOut_ = true;
}

void RectTransform::PlaceAt(const UiRect& rect, float canvasScale) {
    localRect_ = rect_ = rect;
    mapping_ = UiMapping{};
    screenRect_ = UiRect(rect.x * canvasScale, rect.y * canvasScale, rect.width * canvasScale,
                         rect.height * canvasScale);
    pixelScale_ = Vec2(canvasScale, canvasScale);
    laidOut_ = true;
}

void RectTransform::OffsetPlaced(Vec2 delta) {
    rect_.x += delta.x;
    rect_.y += delta.y;
    mapping_.offset += delta;
    // The canvas scale is not stored, so it is divided back out of pixelScale_; a zero x scale
    // falls back to 1.
    const float canvasScale = mapping_.scale.x != 0.0f ? pixelScale_.x / mapping_.scale.x : 1.0f;
    screenRect_.x += delta.x * canvasScale;
    screenRect_.y += delta.y * canvasScale;
}

}  // namespace engine

ENGINE_REGISTER(engine::RectTransform)
