#pragma once
// Hierarchy and interface-layout helpers.
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

namespace Vexa {

struct TransformExtensions {
    // Sets the vertical anchored position of an interface element.
    static void SetAnchoredY(engine::RectTransform* rect, float y);
    // Whether `parent` is an ancestor of `tr` (a transform is not its own ancestor).
    static bool CheckParent(const engine::Transform* tr, const engine::Transform* parent);
    // The component of type T on the topmost ancestor of `tr` (itself included) that has one.
    template <class T>
    static T* GetTopmostParentComponent(const engine::Transform* tr) {
        T* found = nullptr;
        for (const engine::Transform* t = tr; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) found = c;
        return found;
    }
};

}  // namespace Vexa
