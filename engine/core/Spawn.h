#pragma once
// Spawning copies of templates and of live objects. The copy's creation steps run inside the
// call; references between objects and components inside the copy point into the copy,
// references to anything outside keep pointing where they did.
#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Template;

GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
GameObject* Instantiate(const Template* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Copies the component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, const Vec3& position, const Quat& rotation,
               Transform* parent = nullptr) {
    if (!component) return nullptr;
    const GameObject* src = component->gameObject();
    GameObject* copy = Instantiate(src, position, rotation, parent);
    if (!copy) return nullptr;
    // Same index among the source object's components of this type.
    auto mine = src->GetComponents<T>();
    auto theirs = copy->GetComponents<T>();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] == component) return theirs[i];
    return copy->GetComponent<T>();
}

}  // namespace engine
