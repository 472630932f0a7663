#pragma once
// RenderModule: the render layer's hook into the frame loop. Add it to the runtime (headless
// hosts too). Every frame, after LateUpdate, it
//   1. works out which renderers each enabled camera sees (MeshRenderer::isVisible),
//   2. steps every active particle system and records every trail,
//   3. rebuilds the RenderView snapshot,
// and in Render() hands that view to the backend, if one is installed.
// When a scene loads it resets RenderSettings and applies the scene's "render" settings.
#include <unordered_map>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderView.h"

namespace engine {

class Transform;

class RenderModule final : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;

    const char* Name() const override { return "render"; }
    void OnSceneLoaded(Scene& scene) override;
    void LateFrame() override;
    void Render() override;
    void Shutdown() override;

    // Not owned; null for headless runs.
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }

    // The last frame's snapshot.
    const RenderView& view() const { return view_; }

    // The module of the current runtime, or null.
    static RenderModule* Current();

    // The passes LateFrame runs, for tools and tests that drive them by hand.
    void UpdateVisibility();
    void StepEffects(float dt, float now);
    void BuildView();

private:
    // Whether the local pose of `t` changed in the last kMovedFrames frames (see BuildView).
    bool MovedLately(const Transform& t);
    static constexpr int kMovedFrames = 600;
    struct Pose {
        float values[10] = {};  // local position, rotation, scale
        int frame = -1;         // last looked at
        int moved = 0;          // last frame it changed
    };
    std::unordered_map<int, Pose> poses_;  // by transform instance id
    int frame_ = 0;

    RenderBackend* backend_ = nullptr;
    RenderView view_;
};

}  // namespace engine
