#pragma once
// UI objects by path ("Canvas/Panel/Button": a root object's name, then child names), as
// scripted runs name them in clicks and reports.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

class UiPaths {
public:
    // The first object on that path in the active scene, then among the objects kept across
    // loads; inactive objects count. Null when the path names nothing.
    static GameObject* Find(std::string_view path);
    // The path of an object: its name after its parents' names.
    static std::string PathOf(const GameObject* go);
    // The window pixel at `at` (0..1 from the bottom-left corner; the centre by default) of the
    // object's rect as last laid out; nothing, with `why`, when the path names nothing or
    // nothing that has a place on screen.
    static std::optional<Vec2> ClickPoint(const std::string& path, std::string& why,
                                          Vec2 at = Vec2(0.5f, 0.5f));
};

}  // namespace engine
