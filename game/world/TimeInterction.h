#pragma once
// TimeInterction: a use that has to be held (a gate panel, a repair): the interaction key
// starts or drops the hold, looking away drops it, the time spent is kept, designer events fire
// at progress marks and at the end, and then the component is used up.
#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/world/Interactable.h"

namespace engine {
template <class S>
class RecordBuilder;
}

struct TriggerOnProgress {
    float progress = 0.5f;
    engine::BoundEvent _event;
    static void Reflect(engine::RecordBuilder<TriggerOnProgress>& b);
};

class TimeInterction : public Interactable {
    ENGINE_TYPE(TimeInterction, Interactable)

public:
    float _TimeRequired = 4.0f;
    float _currentTimeSpend = 0.0f;
    float progress = 0.0f;
    std::vector<TriggerOnProgress> triggerOnProgresses;
    engine::BoundEvent OnFinishEvent;
    engine::Action<> onDropInteraction;

    void Interact() override;
    void OnCrosshairEnter() override;
    void OnCrosshairExit() override;
    float GetProgress() const { return progress; }
    float GetTimeLeft() const { return _TimeRequired - _currentTimeSpend; }
    bool IsHolding() const { return hold_.IsRunning(); }
    bool IsFinished() const { return finished_; }

private:
    engine::Routine Hold();
    void Drop();
    void Finish();
    void FireReachedTriggers();
    engine::RoutineHandle hold_;
    bool finished_ = false;
};
