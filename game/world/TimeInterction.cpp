/*
 * Runs a timed hold as a coroutine that adds up game time and fires events as progress passes
 * their marks. Interact starts the hold or, when it is running, drops it; OnCrosshairExit drops it
 * too. Both ends, Drop and Finish, tell the InteractionManager to stop, while finished_ blocks any
 * new start after Finish.
 */
#include "game/world/TimeInterction.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/InteractionManager.h"

void TriggerOnProgress::Reflect(engine::RecordBuilder<TriggerOnProgress>& b) {
    b.Field("progress", &TriggerOnProgress::progress).Field("_event", &TriggerOnProgress::_event);
}

void TimeInterction::Reflect(engine::TypeBuilder<TimeInterction>& t) {
    t.Field("_TimeRequired", &TimeInterction::_TimeRequired)
        .Field("triggerOnProgresses", &TimeInterction::triggerOnProgresses)
        .Field("OnFinishEvent", &TimeInterction::OnFinishEvent);
}

void TimeInterction::Interact() {
    if (!IsInteractable || finished_) return;
    if (hold_.IsRunning()) {
        Drop();
        return;
    }
    // The manager hears of the start before the coroutine exists, so the stop sent by Finish comes
    // after it even for a hold that needs no time.
    if (InteractionManager* manager = InteractionManager::Instance.Get())
        manager->StartTimeInteraction(this);
    hold_ = StartCoroutine(Hold());
}

engine::Routine TimeInterction::Hold() {
    // A hold that needs no time is done at once (no 0/0 progress).
    progress = _TimeRequired > 0.0f ? _currentTimeSpend / _TimeRequired : 1.0f;
    // Progress resumes from the time already spent: with 4 s required and 1 s kept from an earlier
    // hold, it starts at 0.25 and needs 3 s more.
    while (progress < 1.0f) {
        co_await engine::NextFrame{};
        _currentTimeSpend += engine::Time::deltaTime();
        progress = _TimeRequired > 0.0f ? _currentTimeSpend / _TimeRequired : 1.0f;
        FireReachedTriggers();
    }
    Finish();
}

void TimeInterction::FireReachedTriggers() {
    std::vector<TriggerOnProgress> reached;
    // Reached triggers leave the list before any event runs, so each fires once and a handler
    // never runs while the list is being edited.
    std::erase_if(triggerOnProgresses, [&](TriggerOnProgress& trigger) {
        if (progress < trigger.progress) return false;
        reached.push_back(std::move(trigger));
        return true;
    });
    for (const TriggerOnProgress& trigger : reached) trigger._event.Invoke();
}

void TimeInterction::Drop() {
    if (hold_.IsRunning()) StopCoroutine(hold_);
    hold_ = {};
    if (InteractionManager* manager = InteractionManager::Instance.Get())
        manager->StopTimeInteraction();
    onDropInteraction.Invoke();
}

void TimeInterction::Finish() {
    // Set before the events, so a handler that calls Interact cannot start the hold again.
    finished_ = true;
    // Needed for a hold that takes no time, whose loop never ran to fire the marks.
    FireReachedTriggers();
    OnFinishEvent.Invoke();
    engine::Log::Info("FinishProcess ({})", gameObject()->name);
    if (InteractionManager* manager = InteractionManager::Instance.Get())
        manager->StopTimeInteraction();
    // Used up; and not left enlarged by the aim it finished under.
    transform()->SetLocalScale(engine::Vec3::One());
    engine::Object::Destroy(this);
}

void TimeInterction::OnCrosshairEnter() {
    if (IsInteractable && !finished_) transform()->SetLocalScale(engine::Vec3(1.1f, 1.1f, 1.1f));
}

void TimeInterction::OnCrosshairExit() {
    transform()->SetLocalScale(engine::Vec3::One());
    if (hold_.IsRunning()) Drop();
}

ENGINE_REGISTER(TimeInterction)
