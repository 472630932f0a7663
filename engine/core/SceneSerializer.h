#pragma once
// Scene and template files. One format for both:
//
//   {"name": "Car", "id": 1, "tag": "Player", "layer": 8, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Rigidbody", "id": 2, "enabled": true, "mass": 1400}],
//    "children": [ ... ]}
//
// or a template instance {"template": "CarRoad", "name": ..., "transform": ...}, which may add
// "components" and "children" to the template's root (with this file's ids). Ids are
// local to the file; a reference field holds the id of an object (or component) in the same
// file, an asset field its name. A scene file is {"name", "settings": {...}, "objects": [...]}.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct Pose {
    Vec3 position;
    Quat rotation;
};

class SceneSerializer {
public:
    // Builds one object tree (creation steps run before returning, unless the runtime is
    // loading a scene). `pose`, when given, is the root's world pose before any creation
    // step runs. Null, with logged errors, when the tree is unusable.
    static GameObject* Build(const nlohmann::json& tree, Transform* parent,
                             const std::string& source, const Pose* pose = nullptr);
    // Builds a whole scene's objects into the active scene; false when the file is unusable.
    static bool BuildScene(const nlohmann::json& sceneFile, const std::string& source);

    static nlohmann::json SaveTree(const GameObject& root);
    static nlohmann::json SaveScene(const Scene& scene);
};

}  // namespace engine
