#pragma once
// A layer of the engine (physics, rendering, audio, input, UI) plugs into the frame loop by
// implementing EngineModule and registering with the Runtime. Modules run in registration
// order within each hook.
namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* Name() const = 0;

    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // After the components' FixedUpdate of one fixed step: simulate `dt` and send reports.
    virtual void PhysicsStep(float /*dt*/) {}
    // Start of a frame, before updates (input polling, timeline events).
    virtual void BeginFrame() {}
    // After LateUpdate: visibility, particles, trails, audio poses.
    virtual void LateFrame() {}
    // Draw the frame (windowed hosts only).
    virtual void Render() {}
    virtual void OnApplicationQuit() {}
    virtual void Shutdown() {}
};

}  // namespace engine
