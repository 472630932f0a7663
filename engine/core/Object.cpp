/*
 * Gives each object its id and lifeline, and forwards destruction to the installed ObjectLifetime.
 * Destroy and DestroyImmediate never delete anything themselves: they ignore null or dead objects,
 * and log an error when no lifetime is installed.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {
// Atomic, so objects constructed on different threads still get distinct ids.
std::atomic<int> gNextInstanceId{1};
ObjectLifetime* gLifetime = nullptr;
}  // namespace

Object::Object() : instanceId_(gNextInstanceId++), lifeline_(std::make_shared<Lifeline>()) {
    lifeline_->object = this;
}

Object::~Object() {
    // Handles share the lifeline, so they read null even if MarkDead was not called first.
    lifeline_->object = nullptr;
}

const TypeInfo& Object::StaticType() {
    // The static initializer registers the type once, on the first call.
    static TypeInfo& info = []() -> TypeInfo& {
        auto t = std::make_unique<TypeInfo>();
        t->name = "Object";
        t->qualifiedName = "engine::Object";
        return TypeRegistry::Add(std::move(t));
    }();
    return info;
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (!gLifetime) {
        Log::Error("Destroy called with no runtime; '{}' was not destroyed", object->name);
        return;
    }
    gLifetime->ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (!gLifetime) {
        Log::Error("DestroyImmediate called with no runtime; '{}' was not destroyed", object->name);
        return;
    }
    gLifetime->DestroyNow(object);
}

void ObjectLifetime::Install(ObjectLifetime* lifetime) {
    // Keeps a plain pointer without taking ownership; null brings back the no-runtime state.
    gLifetime = lifetime;
}
ObjectLifetime* ObjectLifetime::Current() {
    return gLifetime;
}

}  // namespace engine
