#pragma once
// PhysicsModule: the engine module that owns the physics world of the active scene and steps
// it once per fixed step with exactly the fixed delta time (no hidden sub-steps).
//
// In a step: colliders and bodies whose transforms were moved are pushed into the world,
// step listeners run, accumulated forces are applied, the world advances, dynamic poses are
// written back to the transforms, then collision, trigger and joint-break reports go out. At
// the start of each frame interpolating bodies show a pose between their last two steps.
//
// The world is made when first needed and dropped when its scene unloads; objects kept across
// loads move into the next scene's world. Gravity starts at (0, -9.81, 0) or the scene file's
// "settings": {"physics": {"gravity": [x, y, z]}}. The module adds itself to the current
// runtime the first time a physics component or Physics call needs it.
#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

namespace phys {
class PhysicsWorld;
}

class PhysicsModule final : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    const char* Name() const override { return "physics"; }
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void PhysicsStep(float dt) override;
    void BeginFrame() override;
    void Shutdown() override;

    phys::PhysicsWorld& world() { return *world_; }

    // The current runtime's module; made and added when missing (null without a runtime).
    static PhysicsModule* Get();
    // The current runtime's module if it has one.
    static PhysicsModule* Find();

private:
    std::unique_ptr<phys::PhysicsWorld> world_;
};

}  // namespace engine
