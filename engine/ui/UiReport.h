#pragma once
// What the UI shows at the end of a scripted run, for its report: the names of the views
// shown and the text of every visible label by path.
//   {"views": ["PauseMenu"], "texts": {"Canvas/Hud/Speed": "42"}}
#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

class UiReport {
public:
    static void Describe(nlohmann::json& out);
    // Active, enabled, on an enabled canvas, not faded out by its groups or its colour, and
    // not scaled to nothing.
    static bool IsVisible(const GameObject* go);
};

}  // namespace engine
