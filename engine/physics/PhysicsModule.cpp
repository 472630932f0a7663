/*
 * Owns the PhysicsWorld and relays scene, step, frame and shutdown calls to it, while a file-level
 * pointer to the latest module serves Find and Get.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Runtime.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsModule* gModule = nullptr;
}

PhysicsModule::PhysicsModule() : world_(std::make_unique<phys::PhysicsWorld>()) {
    gModule = this;
}

PhysicsModule::~PhysicsModule() {
    world_.reset();
    // A module built later may have taken over the pointer, which must then stay.
    if (gModule == this) gModule = nullptr;
}

PhysicsModule* PhysicsModule::Find() {
    return gModule;
}

PhysicsModule* PhysicsModule::Get() {
    if (gModule) return gModule;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // The constructor sets gModule, so the return below yields the new module.
    rt->AddModule(std::make_unique<PhysicsModule>());
    return gModule;
}

void PhysicsModule::OnSceneLoaded(Scene& scene) {
    world_->SceneLoaded(scene);
}
void PhysicsModule::OnSceneUnloading(Scene& scene) {
    world_->SceneUnloading(scene);
}
void PhysicsModule::PhysicsStep(float dt) {
    world_->Step(dt);
}
void PhysicsModule::BeginFrame() {
    world_->BeginFrame();
}
void PhysicsModule::Shutdown() {
    world_->ReleaseWorld();
}

}  // namespace engine
