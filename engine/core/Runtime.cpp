/*
 * Drives the frame loop and takes components through awake, enable, start, dispatch, disable and
 * destroy. Enable files a component in pendingLive_ and, until it has started, in startQueue_;
 * CompactLive merges the pending ones into the sorted live_, which ForEachLive walks. Disable
 * blanks a slot instead of erasing it, so a walk in progress keeps its indices. ScheduleDestroy
 * collects requests that ProcessDestroyQueue carries out near the end of Frame, while DestroyNow
 * acts at once. The flags awoken_, enabledCalled_ and started_ keep a step from running twice.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;

// By execution order; types of the same order by qualified type name, so the order does not
// hang on which object a file lists first; components of one type by instance id.
bool DispatchBefore(const Component* a, const Component* b) {
    const TypeInfo& ta = a->GetType();
    const TypeInfo& tb = b->GetType();
    if (ta.executionOrder != tb.executionOrder) return ta.executionOrder < tb.executionOrder;
    if (&ta != &tb) return ta.qualifiedName < tb.qualifiedName;
    return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

// Slots in Component::dispatchSlot_: >= 0 index in live_, kPending waiting to join, -1 none.
static constexpr int kPending = -2;

Runtime::Runtime()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    if (gCurrent) Log::Warning("A second runtime replaces the current one");
    gCurrent = this;
    ObjectLifetime::Install(this);
    Time::Reset();
}

// The order matters: modules hear of the unloading while the objects still exist, and the objects
// are destroyed while the modules still run, so OnDisable and OnDestroy can use them. Modules shut
// down in reverse order of being added, so a later one can still rely on an earlier one.
Runtime::~Runtime() {
    for (auto& m : modules_) m->OnSceneUnloading(*active_);
    for (auto* scene : {active_.get(), persistent_.get()}) {
        // This is a copy, so the loop stays valid when destroying a tree changes the scene's own
        // root list.
        auto roots = scene->roots();
        for (Transform* t : roots) DestroyGameObjectTree(t->gameObject());
    }
    routines_.StopAll();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->Shutdown();
    modules_.clear();
    // A newer runtime may have taken over as the current one; its registration is then left alone.
    if (gCurrent == this) {
        gCurrent = nullptr;
        ObjectLifetime::Install(nullptr);
    }
}

Runtime* Runtime::Current() {
    return gCurrent;
}

EngineModule* Runtime::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

// Objects go at once here, not through the destroy queue, and the assignment to active_ deletes
// the old Scene. A reference taken from activeScene() before this call is invalid afterwards.
Scene& Runtime::ResetActiveScene(std::string name, int buildIndex) {
    for (auto& m : modules_) m->OnSceneUnloading(*active_);
    auto roots = active_->roots();
    for (Transform* t : roots) DestroyGameObjectTree(t->gameObject());
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    Time::levelLoadTime_ = Time::time_;
    return *active_;
}

void Runtime::FinishLoading(const std::vector<GameObject*>& createdRoots) {
    // The count lets loads nest: at 2, the inner call brings it to 1 and returns, and the outer
    // call reaches 0 and activates the roots it was given. Null entries, left by objects that
    // could not be created, are skipped.
    if (loading_ > 0) --loading_;
    if (loading_ > 0) return;
    for (GameObject* go : createdRoots) {
        if (!go || !go->IsAlive()) continue;
        Transform* parent = go->transform()->parent();
        Propagate(go, parent ? parent->gameObject()->activeInHierarchy() : true);
    }
}

void Runtime::NotifySceneLoaded() {
    for (auto& m : modules_) m->OnSceneLoaded(*active_);
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent", go->name);
        return;
    }
    Scene* from = go->scene();
    if (from == persistent_.get()) return;
    // The tree is gathered before anything moves, since a scene owns its objects one by one and
    // each has to be handed over separately.
    std::vector<GameObject*> tree;
    go->VisitDepthFirst(true, [&](const GameObject* g) {
        tree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    for (GameObject* g : tree) {
        bool isRoot = g == go;
        auto owned = from->Release(g);
        persistent_->Adopt(std::move(owned));
        // Descendants are taken off the root list so that a walk from the roots reaches them just
        // once, through their parent.
        if (!isRoot) persistent_->RemoveRoot(g->transform());
    }
}

void Runtime::RegisterObject(Object* o) {
    byInstanceId_[o->GetInstanceID()] = o;
}
void Runtime::UnregisterObject(Object* o) {
    byInstanceId_.erase(o->GetInstanceID());
}

Object* Runtime::FindByInstanceID(int id) const {
    auto it = byInstanceId_.find(id);
    return it == byInstanceId_.end() ? nullptr : it->second;
}

int Runtime::liveComponentCount() const {
    int n = 0;
    // Components enabled since the last CompactLive are still in pendingLive_ and count too. Null
    // slots belong to components disabled since then.
    for (Component* c : pendingLive_) n += c != nullptr;
    for (Component* c : live_) n += c != nullptr;
    return n;
}

// --- Activation ---

void Runtime::OnComponentAttached(Component* c) {
    // During a load, Propagate does these steps later, when FinishLoading closes the outermost
    // bracket.
    if (isLoading()) return;
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so that anything Awake triggers on this component does not run
        // Awake again.
        c->awoken_ = true;
        c->Awake();
    }
    // Everything is tested again because Awake may have destroyed, deactivated or disabled the
    // component, or caused it to be enabled already.
    if (c->IsAlive() && go->activeInHierarchy() && c->IsEnabledSelf() && !c->enabledCalled_)
        Enable(c);
}

void Runtime::OnActiveChanged(GameObject* go) {
    Transform* parent = go->transform()->parent();
    Propagate(go, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void Runtime::OnBehaviourEnabledChanged(Behaviour* b) {
    if (isLoading() || !b->IsAlive()) return;
    if (b->enabled() && b->gameObject()->activeInHierarchy()) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (!b->enabledCalled_ && b->enabled()) Enable(b);
    } else {
        // Harmless for a behaviour that was not enabled yet: Disable returns at once when
        // enabledCalled_ is false, so OnDisable runs just as the partner of an earlier OnEnable.
        Disable(b);
    }
}

// Marks the whole subtree first, then runs the creation and enable (or disable) steps, so a
// component's Awake already sees its children active, as it would in a loaded scene.
void Runtime::Propagate(GameObject* go, bool parentActive) {
    // Held as Refs because a callback for one object may destroy another that is still waiting in
    // this list.
    std::vector<Ref<GameObject>> changed;
    MarkActive(go, parentActive, changed);
    for (auto& ref : changed) {
        GameObject* g = ref.Get();
        if (!g) continue;
        auto& comps = g->components_;
        // Walks by index and rereads the size, since Awake or OnEnable may add components and so
        // reallocate the vector. OnComponentAttached has already handled such an addition, and its
        // flags stop a second run.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->IsAlive()) continue;
            if (g->activeInHierarchy_) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (g->activeInHierarchy_ && c->IsAlive() && c->IsEnabledSelf() &&
                    !c->enabledCalled_)
                    Enable(c);
            } else {
                Disable(c);
            }
        }
    }
}

// Stops at an object whose state does not change, because its subtree is then right already. If a
// parent is switched on and a child's activeSelf is false, the child stays at false and nothing
// below it is visited. Parents enter the list before their children, so Propagate runs from the
// top down.
void Runtime::MarkActive(GameObject* go, bool parentActive, std::vector<Ref<GameObject>>& changed) {
    bool now = parentActive && go->activeSelf();
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    changed.emplace_back(go);
    for (Transform* child : go->transform()->children_)
        MarkActive(child->gameObject(), now, changed);
}

// A new component joins pendingLive_ and not live_, so one enabled in the middle of a dispatch
// gets its first call in the next one. Transforms get OnEnable but take no part in dispatch or
// Start.
void Runtime::Enable(Component* c) {
    c->enabledCalled_ = true;
    if (&c->GetType() != &Transform::StaticType()) {
        c->sequence_ = nextSequence_++;
        c->dispatchSlot_ = kPending;
        c->pendingSlot_ = static_cast<int>(pendingLive_.size());
        pendingLive_.push_back(c);
        // Disabling and enabling again before Start queues the component twice; RunStarts checks
        // started_, so the second entry does nothing.
        if (!c->started_) startQueue_.emplace_back(c);
    }
    c->OnEnable();
}

void Runtime::Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (c->dispatchSlot_ >= 0) {
        // Erasing here would shift the entries behind it, making their dispatchSlot_ wrong and
        // upsetting a walk in progress. CompactLive removes the gap later.
        live_[static_cast<size_t>(c->dispatchSlot_)] = nullptr;
        liveDirty_ = true;
    } else if (c->dispatchSlot_ == kPending) {
        pendingLive_[static_cast<size_t>(c->pendingSlot_)] = nullptr;
        c->pendingSlot_ = -1;
    }
    c->dispatchSlot_ = -1;
    routines_.StopOwner(c);
    c->OnDisable();
}

// --- Dispatch ---

void Runtime::CompactLive() {
    // Without gaps or newcomers, the order and the slot numbers still hold from the last time.
    if (!liveDirty_ && pendingLive_.empty()) return;
    std::erase(live_, nullptr);
    if (!pendingLive_.empty()) {
        std::vector<Component*> pending = std::move(pendingLive_);
        pendingLive_.clear();
        std::erase(pending, nullptr);
        for (Component* c : pending) c->pendingSlot_ = -1;
        std::stable_sort(pending.begin(), pending.end(), DispatchBefore);
        // Both halves are sorted by now, so one merge is enough: live orders 0, 0, 10 with a
        // pending 5 become 0, 0, 5, 10.
        size_t mid = live_.size();
        live_.insert(live_.end(), pending.begin(), pending.end());
        std::inplace_merge(live_.begin(), live_.begin() + static_cast<long>(mid), live_.end(),
                           DispatchBefore);
    }
    // Removing and inserting can shift any entry, so all slots are numbered again; Disable relies
    // on them to find its entry.
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->dispatchSlot_ = static_cast<int>(i);
    liveDirty_ = false;
}

// The length is fixed after compaction, before the first call. A component that an earlier call in
// the same walk disabled has a null slot by then and is passed over.
template <class Fn>
void Runtime::ForEachLive(Fn&& fn) {
    CompactLive();
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]) fn(c);
}

void Runtime::RunStarts() {
    // A Start may enable further components, which queue themselves again; the loop goes on until
    // none are left, so they start in this same call.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.reserve(startQueue_.size());
        for (auto& r : startQueue_)
            if (Component* c = r.Get()) queue.push_back(c);
        startQueue_.clear();
        std::stable_sort(queue.begin(), queue.end(), DispatchBefore);
        for (Component* c : queue) {
            // A component disabled before its turn is dropped here. Its started_ is still false,
            // so the next Enable queues it again.
            if (c->IsAlive() && c->enabledCalled_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Runtime::RunFixedStep() {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += Time::fixedDeltaTime_;
    ++Time::fixedStepCount_;
    // Starts come first, so a component enabled since the last step has had its Start before its
    // first FixedUpdate.
    RunStarts();
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    for (auto& m : modules_) m->PhysicsStep(Time::fixedDeltaTime_);
    routines_.Tick(RoutineScheduler::Phase::FixedStep);
    Time::inFixedStep_ = false;
}

void Runtime::Frame(float deltaTime) {
    // A negative, infinite or NaN step counts as zero, since adding it would turn the clocks back
    // or spoil them for good.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = deltaTime;
    Time::unscaledTime_ += deltaTime;
    // The cap bounds how far game time moves in one frame, after scaling: slow motion with
    // a cap of a few (shortened) physics steps still runs at its scale.
    Time::deltaTime_ = std::min(deltaTime * Time::timeScale_, Time::maximumDeltaTime_);
    // Moves a fifth of the way to the newest value: from 0.020, a frame of 0.030 gives 0.022.
    Time::smoothDeltaTime_ += (Time::deltaTime_ - Time::smoothDeltaTime_) * 0.2f;
    Time::time_ += Time::deltaTime_;

    // Runs as many whole steps as the game clock has room for. With a step of 0.02, fixedTime_ at
    // 1.00 and time_ at 1.05, steps end at 1.02 and 1.04, and the last 0.01 waits for a later
    // frame. The 1e-7 keeps rounding from putting off a step that ends right on time_.
    if (Time::timeScale_ > 0.0f) {
        while (Time::fixedTime_ + Time::fixedDeltaTime_ <= Time::time_ + 1e-7) RunFixedStep();
    }

    for (auto& m : modules_) m->BeginFrame();
    RunStarts();
    ForEachLive([](Component* c) { c->Update(); });
    routines_.Tick(RoutineScheduler::Phase::AfterUpdate);
    ForEachLive([](Component* c) { c->LateUpdate(); });
    for (auto& m : modules_) m->LateFrame();
    for (auto& m : modules_) m->Render();
    routines_.Tick(RoutineScheduler::Phase::EndOfFrame);
    ProcessDestroyQueue();

    // The list is moved out first, so work queued by one of these calls waits for the end of the
    // next frame and does not change the vector being walked.
    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : work) w();
}

void Runtime::QueueEndOfFrame(std::function<void()> work) {
    endOfFrame_.push_back(std::move(work));
}

// Stored settings are written whenever the player may be leaving: focus loss, pause, quit.
static void SaveStoredSettings() {
    if (Prefs::IsDirty() && !Prefs::Save()) Log::Error("Stored settings could not be saved");
}

void Runtime::SendApplicationFocus(bool focused) {
    // Components hear first, so a setting they change in the callback is part of the save that
    // follows. Pause and quit keep the same order.
    ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
    if (!focused) SaveStoredSettings();
}
void Runtime::SendApplicationPause(bool paused) {
    ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
    if (paused) SaveStoredSettings();
}
void Runtime::SendApplicationQuit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
    for (auto& m : modules_) m->OnApplicationQuit();
    SaveStoredSettings();
}

// --- Destruction ---

void Runtime::ScheduleDestroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // The delay counts in game time, so it stands still while timeScale_ is 0. Zero, negative and
    // non-finite delays take the path below and go at the end of the frame.
    if (delay > 0.0f && std::isfinite(delay)) {
        delayed_.push_back({Ref<Object>(object), Time::time_ + delay});
        return;
    }
    // An object already marked is in the queue or being torn down, so it is not queued a second
    // time.
    if (object->IsDestroying()) return;
    SetDestroying(object);
    destroyQueue_.emplace_back(object);
}

void Runtime::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectTree(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c);
    else
        Log::Warning("Destroy: '{}' is an asset and lives for the whole run", object->name);
}

void Runtime::ProcessDestroyQueue() {
    for (auto& d : delayed_)
        if (d.object && d.at <= Time::time_ + 1e-9 && !d.object->IsDestroying()) {
            SetDestroying(d.object.Get());
            destroyQueue_.push_back(d.object);
        }
    // Drops the entries just queued, along with those whose object died or was marked by another
    // route in the meantime.
    std::erase_if(delayed_, [](const Delayed& d) { return !d.object || d.object->IsDestroying(); });
    // OnDisable and OnDestroy may schedule more objects. They land in the emptied queue and are
    // handled by another round of this loop, in the same frame.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyNow(o);
    }
}

void Runtime::DestroyGameObjectTree(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    std::vector<GameObject*> tree;
    go->VisitDepthFirst(true, [&](const GameObject* g) {
        tree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    // The passes are kept apart so that the callbacks of one object still find the rest of the
    // tree in memory and not yet killed: all are marked, then all disabled, then all get
    // OnDestroy, and after that they are killed.
    for (GameObject* g : tree) SetDestroying(g);
    for (GameObject* g : tree)
        for (auto& c : g->components_) Disable(c.get());
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that has not had Awake gets no OnDestroy. Clearing the flag first keeps
            // a nested call from running it twice.
            if (c->awoken_ && c->IsAlive()) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    go->transform()->DetachFromParent();
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            // Disable stopped the routines once already; this catches those started since, in
            // OnDisable or OnDestroy.
            routines_.StopOwner(c.get());
            UnregisterObject(c.get());
            Kill(c.get());
        }
        routines_.StopOwner(g);
        UnregisterObject(g);
        Kill(g);
    }
    // Read before the loop, because the loop frees go itself. Killing left the memory in place; it
    // is given back as each owned pointer goes out of scope.
    Scene* scene = go->scene();
    for (GameObject* g : tree) {
        std::unique_ptr<GameObject> owned = scene ? scene->Release(g) : nullptr;
        (void)owned;  // deleted here, children first would not matter: all are dead already
    }
}

void Runtime::DestroyComponent(Component* c) {
    if (!c || !c->IsAlive()) return;
    if (&c->GetType() == &Transform::StaticType()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy '{}' instead",
                   c->gameObject()->name);
        return;
    }
    SetDestroying(c);
    Disable(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    routines_.StopOwner(c);
    UnregisterObject(c);
    Kill(c);
    // Comes last, since the game object's list holds the component; c must not be used after this.
    c->gameObject()->RemoveComponent(c);
}

}  // namespace engine
