/*
 * Creates copies of templates or of live objects by building a JSON tree through SceneSerializer.
 * A template already holds its tree; a live object is first saved to one, so a copy carries what
 * the serializer writes and no other run-time state. The overloads with a position and rotation
 * pass them as the root's world pose, while the others leave the root at the tree's local
 * transform under the new parent.
 */
#include "engine/core/Spawn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneSerializer.h"

namespace engine {
namespace {
GameObject* Spawn(const nlohmann::json& tree, const std::string& source, Transform* parent,
                  const Pose* pose) {
    return SceneSerializer::Build(tree, parent, source, pose);
}
}  // namespace

GameObject* Instantiate(const Template* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    return Spawn(original->tree(), "template " + original->name, parent, nullptr);
}

GameObject* Instantiate(const Template* original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    Pose pose{position, rotation};
    return Spawn(original->tree(), "template " + original->name, parent, &pose);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    // The saved tree is a separate value, so renaming it leaves the original alone: "Car" yields
    // "Car(Clone)", and copying that yields "Car(Clone)(Clone)".
    nlohmann::json tree = SceneSerializer::SaveTree(*original);
    tree["name"] = original->name + "(Clone)";
    return Spawn(tree, "copy of " + original->name, parent, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    nlohmann::json tree = SceneSerializer::SaveTree(*original);
    tree["name"] = original->name + "(Clone)";
    Pose pose{position, rotation};
    return Spawn(tree, "copy of " + original->name, parent, &pose);
}

}  // namespace engine
