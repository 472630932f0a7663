#pragma once
// Code that has to run inside every physics step (wheels, thrusters, buoyancy) implements this
// and registers with Physics::AddStepListener (typically in OnEnable, removed in OnDisable).
namespace engine {

class IPhysicsStepListener {
public:
    virtual ~IPhysicsStepListener() = default;
    // After every component's FixedUpdate and the sync of moved transforms, before the world
    // advances by dt. Forces added here act in this step; queries see this step's start pose.
    virtual void OnPhysicsStep(float dt) = 0;
    // After the world advanced and poses were written back to transforms, before collision
    // and trigger reports are sent.
    virtual void OnAfterPhysicsStep(float /*dt*/) {}
};

}  // namespace engine
