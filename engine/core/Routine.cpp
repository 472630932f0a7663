/*
 * Runs coroutines against the game's clocks. Starting or awaiting a routine goes through Launch,
 * which lists its RoutineState with the current scheduler and runs it up to its first wait, where
 * the wait's await_suspend records in that state what has to happen. Tick then asks Due which
 * states may go on in the given phase and hands them to Resume. Stopping and normal ending both
 * lead to Finish, which frees the frame unless the routine is on the call stack.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

enum class WaitKind {
    Ready,
    Seconds,
    SecondsRealtime,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
    While,
    Routine
};

// Shared by the coroutine's promise, the scheduler's list, handles and waiting routines, so it
// outlives the frame and running can still be read after the frame is freed.
struct RoutineState {
    Routine::Handle handle;
    const Object* owner = nullptr;
    Ref<Object> ownerRef;
    bool running = true;
    bool resuming = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::Ready;
    double until = 0.0;
    int frame = 0;
    uint64_t fixedStep = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> waitFor;
};

struct RoutineScheduler::Impl {
    std::vector<std::shared_ptr<RoutineState>> routines;
};

namespace {
RoutineScheduler* gScheduler = nullptr;

RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}

void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = StateOf(h);
    s.wait = kind;
    s.frame = Time::frameCount();
    s.fixedStep = Time::fixedStepCount();
}

// Frees the coroutine frame once it is not executing.
void Finish(RoutineState& s) {
    s.running = false;
    s.wait = WaitKind::Ready;
    s.condition = nullptr;
    s.waitFor.reset();
    // While resuming is set the coroutine is on the call stack and must not be destroyed, so the
    // handle is kept and Resume calls Finish again once control returns. Destroying the frame also
    // drops the promise's reference to s, so the caller has to hold another one.
    if (s.handle && !s.resuming) {
        s.handle.destroy();
        s.handle = {};
    }
}

void Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    if (!s.running || !s.handle) return;
    s.wait = WaitKind::Ready;
    s.resuming = true;
    s.handle.resume();
    s.resuming = false;
    // The final suspend keeps a finished frame in place, so done() can be asked here and Finish
    // has to free it.
    if (s.stopRequested || s.handle.done()) Finish(s);
}

bool Due(const RoutineState& s, RoutineScheduler::Phase phase) {
    using P = RoutineScheduler::Phase;
    switch (s.wait) {
        case WaitKind::Ready:
            return false;  // running right now
        case WaitKind::Seconds:
            // The frame check keeps a wait of zero seconds from ending in the frame it began.
            // Begun at time 2.0 for 0.5 seconds, until is 2.5: frames at 2.2 and 2.4 pass, the one
            // at 2.6 resumes.
            return phase == P::AfterUpdate && Time::frameCount() > s.frame &&
                   Time::timeAsDouble() >= s.until;
        case WaitKind::SecondsRealtime:
            return phase == P::AfterUpdate && Time::frameCount() > s.frame &&
                   Time::unscaledTimeAsDouble() >= s.until;
        case WaitKind::NextFrame:
            return phase == P::AfterUpdate && Time::frameCount() > s.frame;
        case WaitKind::EndOfFrame:
            return phase == P::EndOfFrame;
        case WaitKind::FixedStep:
            return phase == P::FixedStep && Time::fixedStepCount() > s.fixedStep;
        case WaitKind::Until:
            // An empty condition counts as met, so the routine goes on here instead of waiting
            // forever.
            return phase == P::AfterUpdate && (!s.condition || s.condition());
        case WaitKind::While:
            return phase == P::AfterUpdate && (!s.condition || !s.condition());
        case WaitKind::Routine:
            // Not tied to a phase; a child that was stopped releases its waiter too.
            return !s.waitFor || !s.waitFor->running;
    }
    return false;
}

// The state pointer is copied out first, because Resume may free the frame and the promise with
// it. Listing comes before running, so StopOwner or StopAll can reach the routine during its first
// stretch.
std::shared_ptr<RoutineState> Launch(Routine::Handle h, const Object* owner) {
    auto state = h.promise().state;
    state->handle = h;
    state->owner = owner;
    if (owner) state->ownerRef = Ref<Object>(const_cast<Object*>(owner));
    if (gScheduler) gScheduler->AdoptState(state);
    Resume(state);
    return state;
}
}  // namespace

// --- Routine ---

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() {
    // Returning normally takes the coroutine to its final suspend, so Resume finishes it as usual
    // and its waiters go on.
    Log::Error("A routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

// The child takes over the awaiting routine's owner, so StopOwner reaches both. If the child ends
// without waiting, false lets the awaiting routine continue at once.
bool Routine::await_suspend(Handle awaiting) {
    Handle child = Release();
    if (!child) return false;
    auto childState = Launch(child, StateOf(awaiting).owner);
    if (!childState->running) return false;
    RoutineState& s = StateOf(awaiting);
    s.wait = WaitKind::Routine;
    s.waitFor = childState;
    return true;
}

bool RoutineHandle::IsRunning() const {
    return state_ && state_->running;
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    if (!IsRunning()) return false;
    RoutineState& s = StateOf(awaiting);
    s.wait = WaitKind::Routine;
    s.waitFor = state_;
    return true;
}

// --- Waits ---

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Seconds);
    StateOf(h).until = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::SecondsRealtime);
    StateOf(h).until = Time::unscaledTimeAsDouble() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::NextFrame);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::FixedStep);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Until);
    StateOf(h).condition = condition;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::While);
    StateOf(h).condition = condition;
}

// --- Scheduler ---

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {
    gScheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (gScheduler == this) gScheduler = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return gScheduler;
}

void RoutineScheduler::AdoptState(const std::shared_ptr<RoutineState>& state) {
    impl_->routines.push_back(state);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Object* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineScheduler* previous = gScheduler;
    // Launch lists routines through gScheduler, so this scheduler stands in during the first
    // stretch, also for children awaited there.
    gScheduler = this;
    auto state = Launch(h, owner);
    gScheduler = previous;
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.state();
    if (!s || !s->running) return;
    s->stopRequested = true;
    Finish(*s);
}

void RoutineScheduler::StopOwner(const Object* owner) {
    if (!owner) return;
    for (auto& s : impl_->routines)
        if (s->running && s->owner == owner) {
            s->stopRequested = true;
            Finish(*s);
        }
}

void RoutineScheduler::StopAll() {
    for (auto& s : impl_->routines)
        if (s->running) {
            s->stopRequested = true;
            Finish(*s);
        }
    std::erase_if(impl_->routines, [](const auto& s) { return !s->running && !s->resuming; });
}

void RoutineScheduler::Tick(Phase phase) {
    // Routines started while ticking join the list but wait for their own next point.
    auto snapshot = impl_->routines;
    // Walking a copy keeps the loop valid when a resumed routine adds to the list, and keeps each
    // state alive while its frame is freed.
    for (auto& s : snapshot) {
        if (!s->running || s->resuming) continue;
        if (s->owner && !s->ownerRef) {  // owner gone without a stop
            Finish(*s);
            continue;
        }
        if (Due(*s, phase)) Resume(s);
    }
    // A routine that waited on another one resumes in the same pass the other one ends.
    bool again = true;
    while (again) {
        again = false;
        // The search restarts after a resume because the list may have grown. If A waits for B and
        // B for C, the end of C resumes B, and should B end, the next round resumes A.
        for (auto& s : impl_->routines)
            if (s->running && !s->resuming && s->wait == WaitKind::Routine && Due(*s, phase)) {
                auto keep = s;
                Resume(keep);
                again = true;
                break;
            }
    }
    std::erase_if(impl_->routines, [](const auto& s) { return !s->running && !s->resuming; });
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (auto& s : impl_->routines) n += s->running;
    return n;
}

}  // namespace engine
