/*
 * Keeps two lists in step: objects_ owns every game object in no fixed order, while roots_ holds
 * the transforms of the parentless ones in hierarchy order. Each object remembers its place in
 * objects_, so Adopt and Release can move ownership in and out without searching that list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)),
      buildIndex_(buildIndex),
      settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(t->gameObject());
    return out;
}

const nlohmann::json& Scene::settings() const {
    return *settings_;
}
void Scene::SetSettings(const nlohmann::json& settings) {
    *settings_ = settings;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    raw->scene_ = this;
    raw->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
    roots_.push_back(raw->transform());
    return raw;
}

// Fills the gap with the last object instead of shifting the rest: releasing slot 1 of 5 moves the
// object in slot 4 to slot 1, so its sceneSlot_ must be rewritten. Returns null when the slot
// doesn't hold this object.
std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    size_t slot = go->sceneSlot_;
    if (slot >= objects_.size() || objects_[slot].get() != go) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    RemoveRoot(go->transform());
    go->scene_ = nullptr;
    return owned;
}

void Scene::AddRoot(Transform* t, int index) {
    if (std::find(roots_.begin(), roots_.end(), t) != roots_.end()) return;
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(t);
    else
        roots_.insert(roots_.begin() + index, t);
}

void Scene::RemoveRoot(Transform* t) {
    std::erase(roots_, t);
}

}  // namespace engine
