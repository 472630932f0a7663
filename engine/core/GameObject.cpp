/*
 * Creates game objects, adds and looks up their components, and tells the runtime about new
 * objects, new components and active changes. Create gives the object to a scene, links it under
 * its parent and only then registers it, so the runtime meets it in its final place. Both ways of
 * adding a component meet in Attach. The name and tag searches walk the runtime's objects and find
 * nothing when there is no runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

void GameObject::Reflect(TypeBuilder<GameObject>& t) {
    t.Method("SetActive", &GameObject::SetActive);
}
ENGINE_REGISTER(GameObject)

GameObject::GameObject() {
    // Overrides the header's initial true, so a freshly built object reads inactive in the
    // hierarchy although activeSelf_ is true.
    activeInHierarchy_ = false;
    // Bypasses Attach, which would register the transform ahead of its object; Create registers
    // both, object first.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Log::Error("GameObject::Create('{}') with no runtime", name);
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : &rt->activeScene();
    auto owned = std::make_unique<GameObject>();
    owned->name = std::move(name);
    GameObject* go = scene->Adopt(std::move(owned));
    // A child must not stay among the scene's roots. The link is made on both sides, and the child
    // becomes the parent's last sibling.
    if (parent) {
        scene->RemoveRoot(go->transform_);
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    rt->RegisterObject(go);
    rt->RegisterObject(go->transform_);
    if (!rt->isLoading()) rt->OnActiveChanged(go);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("Layer {} of '{}' is outside 0..31; kept {}", layer, name, layer_);
        return;
    }
    layer_ = layer;
}

// While loading, only the flag is stored and the runtime is not told. Setting the current value
// again does nothing.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Runtime* rt = Runtime::Current(); rt && !rt->isLoading()) rt->OnActiveChanged(this);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeKind::Component || !type->create) {
        Log::Error("AddComponent: '{}' is not a component type (on '{}')", typeName, name);
        return nullptr;
    }
    if (type == &Transform::StaticType()) {
        Log::Error("AddComponent: '{}' already has a Transform", name);
        return nullptr;
    }
    std::unique_ptr<Object> made = type->create();
    // The cast relies on the kind check above; ownership is wrapped again on the next line.
    auto* c = static_cast<Component*>(made.release());
    Attach(std::unique_ptr<Component>(c));
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Owner and name are set before the runtime is called, so its hooks can already use them.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (c->name.empty()) c->name = name;
    components_.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) {
        rt->RegisterObject(c);
        rt->OnComponentAttached(c);
    }
}

// The list owns its components, so erasing the entry also deletes the component.
void GameObject::RemoveComponent(Component* component) {
    std::erase_if(components_, [component](const auto& p) { return p.get() == component; });
}

// The callback cannot stop the walk, so the check on found keeps the first match.
GameObject* GameObject::Find(std::string_view n) {
    GameObject* found = nullptr;
    if (Runtime* rt = Runtime::Current())
        rt->ForEachObject(
            [&](GameObject* go) {
                if (!found && go->IsAlive() && go->name == n) found = go;
            },
            false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    if (Runtime* rt = Runtime::Current())
        rt->ForEachObject(
            [&](GameObject* go) {
                if (go->IsAlive() && go->tag == t) out.push_back(go);
            },
            false);
    return out;
}

}  // namespace engine
