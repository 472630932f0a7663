/*
 * Implements what components share: queries answered through the owning GameObject, field copying
 * by reflection, and the Behaviour switch and coroutines. Behaviour keeps just its enabled flag
 * here; enable changes and routines are passed to the current Runtime. With no Runtime, the flag
 * still changes but no routine starts.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace engine {

void Component::Reflect(TypeBuilder<Component>&) {}
ENGINE_REGISTER(Component)

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.Method("SetEnabled", &Behaviour::SetEnabled);
}
ENGINE_REGISTER(Behaviour)

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    // The result is a reference, so a detached component needs a string that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf();
}

void Component::CopyFieldsFrom(const Component& other) {
    // Types are compared by TypeInfo address, so a derived type does not match its base.
    if (&other.GetType() != &GetType()) {
        Log::Error("CopyFieldsFrom: '{}' and '{}' are different types", GetType().name,
                   other.GetType().name);
        return;
    }
    SaveContext save;
    LoadContext load;
    load.source = "copy of " + other.name;
    // Each field makes a round trip through a fresh JSON object, using its own write and read
    // functions.
    GetType().ForEachField([&](const FieldInfo& f) {
        json tmp = json::object();
        f.write(other, tmp, save);
        load.currentField = f.name;
        f.read(*this, tmp[f.name], load);
    });
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the runtime is told, so isActiveAndEnabled already gives the new answer during
    // the notification.
    enabled_ = enabled;
    if (Runtime* rt = Runtime::Current(); rt && gameObject()) rt->OnBehaviourEnabledChanged(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    Runtime* rt = Runtime::Current();
    if (!rt) return {};
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine not started: '{}' is inactive or disabled", gameObject()->name);
        return {};
    }
    // Passing this as owner is what lets StopAllCoroutines find the routine later.
    return rt->routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (Runtime* rt = Runtime::Current()) rt->routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->routines().StopOwner(this);
}

}  // namespace engine
