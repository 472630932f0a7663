/*
 * Small null-tolerant helpers: one writes an interface element's height, the other walks up the
 * parent chain.
 */
#include "game/vehicle/TransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Vexa {

void TransformExtensions::SetAnchoredY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    rect->anchoredPosition.y = y;
}

bool TransformExtensions::CheckParent(const engine::Transform* tr,
                                      const engine::Transform* parent) {
    if (!tr || !parent) return false;
    // The climb ends at the root's null parent, so a root yields false at once.
    for (const engine::Transform* t = tr->parent(); t; t = t->parent())
        if (t == parent) return true;
    return false;
}

}  // namespace Vexa
