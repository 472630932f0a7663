#pragma once
// LevelTimer: the level clock, counting up in whole seconds of game time from the level's
// starting value, shown as minutes and seconds (minutes are not wrapped at the hour).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class LevelTimer : public engine::Behaviour {
    ENGINE_TYPE(LevelTimer, engine::Behaviour)

    engine::Ref<engine::Text> timerT;
    int totalSeconds = 0;

    // 75 gives "01:15", 3600 gives "60:00". A negative count shows as 00:00.
    static std::string TimeToString(int secondsSource);

    void Start() override;

private:
    engine::Routine Tick();
    void Show();
};
