/*
 * Fills a level button's label with the stored one-lap best time, which RaceController looks up
 * and formats, or removes the whole object when no level is set.
 */
#include "game/modes/RaceLevelStat.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/RaceController.h"

void RaceLevelStat::Reflect(engine::TypeBuilder<RaceLevelStat>& t) {
    t.Field("levelSeed", &RaceLevelStat::levelSeed).Field("bestTimeT", &RaceLevelStat::bestTimeT);
}

std::string RaceLevelStat::BestTimeText(int seed) {
    const float best = RaceController::GetTrackTime(seed, 1);
    // Whatever is under one second, including the 0 of a level without a record, shows as dashes.
    return best < 1.0f ? "--:--:--" : RaceController::TimeToString(best, true);
}

void RaceLevelStat::Start() {
    // The level buttons of the menu will hand their level number over here.
    if (levelSeed < 0) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (engine::Text* label = bestTimeT.Get()) label->text = BestTimeText(levelSeed);
}

ENGINE_REGISTER(RaceLevelStat)
