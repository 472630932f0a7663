/*
 * Fills two labels once, in Start, from the records DriftManager keeps under the same level
 * number, so a record set later does not show on a button already started.
 */
#include "game/modes/DriftLevelStat.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/DriftManager.h"
#include "game/modes/RaceController.h"

void DriftLevelStat::Reflect(engine::TypeBuilder<DriftLevelStat>& t) {
    t.Field("levelSeed", &DriftLevelStat::levelSeed)
        .Field("bestTimeT", &DriftLevelStat::bestTimeT)
        .Field("bestScoreT", &DriftLevelStat::bestScoreT);
}

void DriftLevelStat::Start() {
    if (levelSeed < 0) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const float time = DriftManager::GetBestDriftTime(levelSeed);
    const int score = DriftManager::GetBestDriftScore(levelSeed);
    // A level without records reads as -1 and falls below this limit; a best time of 0.5 s hides
    // its score as well.
    const bool none = time < 1.0f;
    if (bestTimeT) bestTimeT->text = none ? "--:--:--" : RaceController::TimeToString(time, true);
    if (bestScoreT) bestScoreT->text = none ? "-" : std::to_string(score);
}

ENGINE_REGISTER(DriftLevelStat)
