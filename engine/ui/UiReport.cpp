/*
 * Gathers the names of shown views and the text of labels into one JSON object, passing both
 * through IsVisible. It only reads the current state of the runtime's objects.
 */
#include "engine/ui/UiReport.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPaths.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"

namespace engine {

bool UiReport::IsVisible(const GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    const Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    // Written as a negated comparison so that a NaN alpha also counts as invisible.
    if (!(CanvasGroup::AlphaOf(go) > 0.0f)) return false;
    // Starts at the object itself, since a zero x or y scale on it or on a parent flattens it; z
    // is ignored.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const Vec3& s = t->localScale();
        if (s.x == 0.0f || s.y == 0.0f) return false;
    }
    return true;
}

void UiReport::Describe(nlohmann::json& out) {
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::object();
    Runtime* rt = Runtime::Current();
    if (rt) {
        for (const UIView* view : rt->FindObjectsOfType<UIView>()) {
            if (view->IsShown() && !view->IsHiding() && IsVisible(view->gameObject()))
                views.push_back(view->gameObject()->name);
        }
        for (const Text* label : rt->FindObjectsOfType<Text>()) {
            // IsVisible checks neither the component's own enabled flag nor its colour, so both
            // are tested here.
            if (!label->enabled() || !(label->color.a > 0.0f)) continue;
            if (!IsVisible(label->gameObject())) continue;
            std::string path = UiPaths::PathOf(label->gameObject());
            // Two labels on one path: the later ones are told apart by a count.
            if (texts.contains(path)) {
                // Three labels at "Canvas/Row" get the keys "Canvas/Row", "Canvas/Row#2" and
                // "Canvas/Row#3".
                int n = 2;
                while (texts.contains(path + "#" + std::to_string(n))) ++n;
                path += "#" + std::to_string(n);
            }
            texts[path] = label->text;
        }
    }
    // Without a runtime both keys are still written, as an empty array and an empty object.
    out["views"] = std::move(views);
    out["texts"] = std::move(texts);
}

}  // namespace engine
