/*
 * Runs a count-down as a coroutine that ticks once per real second, rewrites an optional label on
 * each tick and raises one event at the start and one at the end.
 */
#include "game/modes/TimerCustom.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"

void TimerCustom::Reflect(engine::TypeBuilder<TimerCustom>& t) {
    t.Field("countDownT", &TimerCustom::countDownT)
        .Field("onTimerStarted", &TimerCustom::onTimerStarted)
        .Field("onTimerEnded", &TimerCustom::onTimerEnded)
        .Method("StartTimer", &TimerCustom::StartTimer);
}

std::string TimerCustom::TimeToString(float time) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes zero.
    if (!(time > 0.0f)) time = 0.0f;
    const long whole = static_cast<long>(time);
    const long hours = static_cast<long>(time / 3600.0f);
    const long minutes = (whole / 60) % 60;
    const long seconds = static_cast<long>(std::fmod(time, 60.0f));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

void TimerCustom::StartTimer(int secs) {
    StartCoroutine(CountDown(secs));
}

void TimerCustom::Show(int secs) {
    if (countDownT) countDownT->text = TimeToString(static_cast<float>(secs));
}

engine::Routine TimerCustom::CountDown(int secsLeft) {
    onTimerStarted.Invoke();
    Show(secsLeft);
    for (;;) {
        co_await engine::WaitForSecondsRealtime{1.0f};
        --secsLeft;
        Show(secsLeft);
        // The end comes at -1, not 0, so zero stays visible for a second: StartTimer(3) shows 3,
        // 2, 1, 0 and ends after four waits.
        if (secsLeft < 0) {
            onTimerEnded.Invoke();
            co_return;
        }
    }
}

ENGINE_REGISTER(TimerCustom)
