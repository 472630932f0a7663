/*
 * Resolves slash-separated names to scene objects and writes such paths back out. ClickPoint goes
 * through Find, then reads the rect stored by the last layout pass without running a new one.
 */
#include "engine/ui/UiPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

GameObject* FindIn(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    // Without a slash, root is the whole path; "Canvas/Panel" gives root "Canvas" and leaves
    // "Panel" for Transform::Find.
    const std::string_view root = path.substr(0, slash);
    for (Transform* t : scene.roots()) {
        if (t->gameObject()->name != root) continue;
        if (slash == std::string_view::npos) return t->gameObject();
        // A root that lacks the rest of the path doesn't end the search, so a later root of the
        // same name can still match.
        if (Transform* found = t->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

}  // namespace

GameObject* UiPaths::Find(std::string_view path) {
    Runtime* rt = Runtime::Current();
    if (!rt || path.empty()) return nullptr;
    if (GameObject* go = FindIn(rt->activeScene(), path)) return go;
    return FindIn(rt->persistentScene(), path);
}

std::string UiPaths::PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

std::optional<Vec2> UiPaths::ClickPoint(const std::string& path, std::string& why, Vec2 at) {
    GameObject* go = Find(path);
    if (!go) {
        why = "names nothing";
        return std::nullopt;
    }
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        why = "names an object that is not a UI element";
        return std::nullopt;
    }
    if (!rt->laidOut()) {
        why = "names a UI element that has never been on screen";
        return std::nullopt;
    }
    const UiRect& r = rt->screenRect();
    // With r.x 100 and width 200, at.x 0.5 gives 200; at.x 1 gives 300, which UiRect::Contains
    // counts as outside.
    return Vec2(r.x + r.width * at.x, r.y + r.height * at.y);
}

}  // namespace engine
