#pragma once
// Scene: owns its game objects; keeps the root objects in hierarchy order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return true; }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // Scene-wide settings from the scene file ("settings" object), read by engine modules
    // (gravity, fog, ambient light...). An empty object when the file has none.
    const nlohmann::json& settings() const;
    void SetSettings(const nlohmann::json& settings);

    // Every component of type T in hierarchy order (roots in order, depth-first).
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        for (Transform* root : roots_) {
            auto found = root->gameObject()->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    template <class Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = true) const {
        for (Transform* root : roots_)
            root->gameObject()->VisitDepthFirst(includeInactive, [&](const GameObject* go) {
                fn(const_cast<GameObject*>(go));
                return true;
            });
    }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    GameObject* Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::unique_ptr<nlohmann::json> settings_;
};

}  // namespace engine
