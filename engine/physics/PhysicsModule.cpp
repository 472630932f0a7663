/*
 * Owns the physics world and forwards the engine's scene, frame and step callbacks to it. The
 * constructor publishes the module through a file-level pointer, which Find reads and Get fills on
 * demand by adding a module to the current runtime.
 */
#include "engine/physics/PhysicsModule.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsModule* gModule = nullptr;
}

PhysicsModule::PhysicsModule() : world_(std::make_unique<phys::PhysicsWorld>()) {
    gModule = this;
    // Test hook: CARSANDBOX_WHEEL_SLEEP=0 (or off) keeps every car awake, to compare runs.
    if (const char* v = std::getenv("CARSANDBOX_WHEEL_SLEEP")) {
        const std::string value(v);
        if (value == "0" || value == "off") {
            Physics::wheelVehiclesSleep = false;
            Log::Info("Physics: cars at rest stay awake (CARSANDBOX_WHEEL_SLEEP={})", value);
        } else if (value != "1" && value != "on") {
            // An unknown value only warns; the sleep setting keeps what it had.
            Log::Warning("Physics: CARSANDBOX_WHEEL_SLEEP is 0/off or 1/on, not '{}'", value);
        }
    }
}

PhysicsModule::~PhysicsModule() {
    world_.reset();
    // A module constructed later may have taken over the pointer, and then it must stay.
    if (gModule == this) gModule = nullptr;
}

PhysicsModule* PhysicsModule::Find() {
    return gModule;
}

PhysicsModule* PhysicsModule::Get() {
    if (gModule) return gModule;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    rt->AddModule(std::make_unique<PhysicsModule>());
    // The constructor has already set gModule while the argument to AddModule was being made.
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
