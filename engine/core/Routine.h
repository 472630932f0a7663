#pragma once
// Routines: timed sequences written as C++20 coroutines returning Routine.
//
//   Routine Blink() {
//       for (;;) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// Starting a routine runs it synchronously to its first wait. A routine stops when it returns,
// when it is stopped through its handle or owner, or when its owner is disabled or destroyed.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Compat.h"

namespace engine {

class Object;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // co_await another routine: it starts now and the awaiting routine waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    // co_await a started routine: wait for its end.
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// --- Waits ---
struct WaitForSeconds {  // scaled game time
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {  // unscaled time; runs during a pause
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {  // resume after the updates of the next frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {  // resume after the next physics step
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {  // checked each frame after the updates
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The runtime's list of running routines.
class RoutineScheduler {
public:
    enum class Phase { FixedStep, AfterUpdate, EndOfFrame };

    RoutineHandle Start(Routine routine, Object* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const Object* owner);
    void StopAll();
    // Resume the routines whose wait is over at this point of the frame.
    void Tick(Phase phase);
    int RunningCount() const;

    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler* Current();
    // Internal: lists a routine that is being launched.
    void AdoptState(const std::shared_ptr<RoutineState>& state);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
