/*
 * Declares the scene node and defines its component lookups as templates. The object owns its
 * components, and every typed lookup passes through Match, which skips dead components and decides
 * whether one fits the requested type. The child searches share one depth-first walk, while the
 * parent search climbs the transform links. The templates that Component declares are defined at
 * the end and forward to the owning object.
 */
#pragma once
// GameObject: a named node of a scene with a Transform, a tag, a layer and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;

class GameObject final : public Object {
    ENGINE_TYPE(GameObject, Object)

    // Creates an object in the active scene (or under `parent`, in the parent's scene). Its
    // components' creation steps run as they are added.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Plain text compared exactly; an untouched object is found by the tag "Untagged" like by any
    // other.
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; out of range is logged and ignored

    // activeSelf is this object's own switch; the child and parent searches filter by
    // activeInHierarchy instead.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        // Taken before the move, because c is empty afterwards. The pointer stays valid as the
        // list grows, since only the unique_ptrs move.
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered type name; null (and a logged error) for an unknown or abstract type.
    Component* AddComponent(std::string_view typeName);

    // Returns the first match in the order of attachment; asking for a base type also finds
    // derived components.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = Match<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = Match<T>(c.get())) out.push_back(t);
        return out;
    }
    // Own object first, then children depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Own object first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    Component* GetComponent(const TypeInfo& type) const;
    // Unlike the lookups, this list is not filtered by IsAlive.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide lookups (active scene plus objects kept across loads).
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    GameObject();
    ~GameObject() override;

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class SceneSerializer;

    // T may also be an interface outside the Object family. Such a type has no StaticType to
    // compare, so dynamic_cast does the test.
    template <class T>
    static T* Match(Component* c) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (c->IsAlive() && c->GetType().IsA(T::StaticType())) return static_cast<T*>(c);
            return nullptr;
        } else {
            return c->IsAlive() ? dynamic_cast<T*>(c) : nullptr;
        }
    }
    template <class Fn>
    void VisitDepthFirst(bool includeInactive, Fn&& fn) const;

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);  // runtime, at destruction
    void RefreshActiveInHierarchy(bool parentActive);

    // Not an owner: it points at the component that the constructor puts first in components_.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    size_t sceneSlot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

// Defined after the Transform include because the walk needs the complete type. An inactive object
// cuts off its whole branch unless includeInactive is set.
template <class Fn>
void GameObject::VisitDepthFirst(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Returning false skips the children of this object only; its siblings are still visited.
    if (!fn(this)) return;
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject()->VisitDepthFirst(includeInactive, fn);
}

// With children A and B and a match in A, the walk still reaches B, where the check on found
// returns at once. Without that check, B's result would overwrite A's.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject* go) {
        if (found) return false;
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

// The callback always returns true, so the walk covers every branch that the active filter lets
// through.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const GameObject* go) {
        for (const auto& c : go->components_)
            if (auto* t = Match<T>(c.get())) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Skips only this object; the climb goes on to its parent.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

// These forwarders need the complete GameObject. They use gameObject_ without a check, so a
// component must be attached before it calls them, which rules out its constructor.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
