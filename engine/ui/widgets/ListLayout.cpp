/*
 * Places the active children that have a RectTransform in one column, carrying a running y
 * downwards from the top padding. It overwrites their anchors, pivot, position and width, and may
 * then set its own height from the total.
 */
#include "engine/ui/widgets/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ListLayout::Reflect(TypeBuilder<ListLayout>& t) {
    t.Field("spacing", &ListLayout::spacing)
        .Field("paddingLeft", &ListLayout::paddingLeft)
        .Field("paddingRight", &ListLayout::paddingRight)
        .Field("paddingTop", &ListLayout::paddingTop)
        .Field("paddingBottom", &ListLayout::paddingBottom)
        .Field("fitHeight", &ListLayout::fitHeight);
}

void ListLayout::Arrange() {
    float y = paddingTop;
    bool first = true;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes only between placed rows, so skipped children leave no gap.
        if (!first) y += spacing;
        first = false;
        const float height = rt->sizeDelta.y;
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        // With paddings 10 left and 20 right, x is -5 and the width delta -30, which puts the
        // edges exactly 10 and 20 inside the parent.
        rt->anchoredPosition = {(paddingLeft - paddingRight) * 0.5f, -y};
        rt->sizeDelta = {-(paddingLeft + paddingRight), height};
        y += height;
    }
    if (fitHeight) {
        if (RectTransform* own = GetComponent<RectTransform>()) {
            // Height is only ours to set when the anchors do not stretch it.
            if (own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = y + paddingBottom;
        }
    }
}

}  // namespace engine

ENGINE_REGISTER(engine::ListLayout)
