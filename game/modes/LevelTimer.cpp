/*
 * Start launches one coroutine that shows the starting value at once, then keeps waiting a second,
 * adding one and showing the result.
 */
#include "game/modes/LevelTimer.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"

void LevelTimer::Reflect(engine::TypeBuilder<LevelTimer>& t) {
    t.Field("timerT", &LevelTimer::timerT).Field("totalSeconds", &LevelTimer::totalSeconds);
}

std::string LevelTimer::TimeToString(int s) {
    if (s < 0) s = 0;
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void LevelTimer::Start() {
    StartCoroutine(Tick());
}

void LevelTimer::Show() {
    // Without a label only the display is skipped; the count goes on.
    if (timerT) timerT->text = TimeToString(totalSeconds);
}

engine::Routine LevelTimer::Tick() {
    Show();
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        ++totalSeconds;
        Show();
    }
}

ENGINE_REGISTER(LevelTimer)
