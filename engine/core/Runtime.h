#pragma once
// Runtime: the frame loop and the owner of scenes, component dispatch, routines and
// destruction. One runtime is current at a time (the game host's, or a test's).
//
// A frame: fixed steps (component FixedUpdate, module physics step with reports, routines
// waiting for the physics step) -> modules' BeginFrame (input) -> Start of new components ->
// Update -> routines waiting a frame, seconds or a condition -> LateUpdate -> modules'
// LateFrame and Render -> routines waiting for the end of the frame -> destruction ->
// pending scene load.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Runtime final : public ObjectLifetime {
public:
    Runtime();
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // Modules are called in the order they were added; the runtime owns them.
    EngineModule* AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* FindModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Unloads the active scene (destroying its objects) and makes an empty one active.
    Scene& ResetActiveScene(std::string name, int buildIndex);
    // Loading brackets: while loading, added components wait for FinishLoading to run their
    // creation steps, so a scene is whole before any of them runs.
    void BeginLoading() { ++loading_; }
    void FinishLoading(const std::vector<GameObject*>& createdRoots);
    bool isLoading() const { return loading_ > 0; }
    void NotifySceneLoaded();

    void DontDestroyOnLoad(GameObject* go);

    // Runs one frame of `deltaTime` unscaled seconds.
    void Frame(float deltaTime);
    // Work to do at the end of this frame, after destruction (scene loads).
    void QueueEndOfFrame(std::function<void()> work);

    RoutineScheduler& routines() { return routines_; }

    // Application events, sent to every active component.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Every component of type T in the active scene and then the kept-across-loads objects.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        active_->CollectComponents(out, includeInactive);
        persistent_->CollectComponents(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = true) const {
        active_->ForEachObject(fn, includeInactive);
        persistent_->ForEachObject(fn, includeInactive);
    }
    Object* FindByInstanceID(int id) const;
    int liveComponentCount() const;

    // ObjectLifetime
    void ScheduleDestroy(Object* object, float delay) override;
    void DestroyNow(Object* object) override;

    // --- used by GameObject, Transform and Behaviour ---
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnBehaviourEnabledChanged(Behaviour* b);
    void RegisterObject(Object* o);
    void UnregisterObject(Object* o);

private:
    void Propagate(GameObject* go, bool parentActive);
    void MarkActive(GameObject* go, bool parentActive, std::vector<Ref<GameObject>>& changed);
    void Enable(Component* c);
    void Disable(Component* c);
    void RunStarts();
    void RunFixedStep();
    void CompactLive();
    void ProcessDestroyQueue();
    void DestroyGameObjectTree(GameObject* go);
    void DestroyComponent(Component* c);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    RoutineScheduler routines_;

    std::vector<Component*> live_;
    std::vector<Component*> pendingLive_;
    std::vector<Ref<Component>> startQueue_;  // dead entries read null
    bool liveDirty_ = false;
    unsigned long long nextSequence_ = 1;
    int loading_ = 0;

    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        Ref<Object> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::function<void()>> endOfFrame_;
    std::unordered_map<int, Object*> byInstanceId_;
};

// Shorthands for the current runtime.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current()->FindObjectOfType<T>(includeInactive);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Runtime::Current()->DontDestroyOnLoad(go);
}

}  // namespace engine
