#pragma once
// TimerCustom: a count-down in real seconds shown as hours, minutes and seconds, with designer
// events at its start and one second after it reached zero (time-locked levels use it).
#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class TimerCustom : public engine::Behaviour {
    ENGINE_TYPE(TimerCustom, engine::Behaviour)

    engine::Ref<engine::Text> countDownT;
    engine::BoundEvent onTimerStarted;
    engine::BoundEvent onTimerEnded;

    void StartTimer(int secs);
    // The count-down itself; the label never shows less than zero.
    engine::Routine CountDown(int secsLeft);
    // 3725 gives "01:02:05"; a negative time shows as 00:00:00.
    static std::string TimeToString(float time);

private:
    void Show(int secs);
};
