/*
 * Combines the settings of the enabled groups on an object and its ancestors. The three queries
 * share one walk up the parent chain and recompute their result on each call, so nothing has to be
 * refreshed when a group changes.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Reflect.h"

namespace engine {

namespace {
// A null object visits no group, which leaves the callers at their starting values: alpha 1,
// interactable and blocking raycasts.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn&& fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (g->enabled()) fn(*g);
        }
    }
}
}  // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::AlphaOf(const GameObject* go) {
    float a = 1.0f;
    // Each alpha is clamped before multiplying, so a group above 1 cannot brighten a faded branch;
    // 0.5 inside 0.5 gives 0.25.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* go) {
    bool on = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* go) {
    bool on = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine

ENGINE_REGISTER(engine::CanvasGroup)
