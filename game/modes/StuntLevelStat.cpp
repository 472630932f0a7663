/*
 * Writes a level's stored best stunt score on its button label, or removes the object when the
 * level number is negative.
 */
#include "game/modes/StuntLevelStat.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/StuntManager.h"

void StuntLevelStat::Reflect(engine::TypeBuilder<StuntLevelStat>& t) {
    t.Field("levelSeed", &StuntLevelStat::levelSeed)
        .Field("bestScoreT", &StuntLevelStat::bestScoreT);
}

void StuntLevelStat::Start() {
    if (levelSeed < 0) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const int best = StuntManager::GetBestScore(levelSeed);
    // GetBestScore returns -1 without a record; a stored 0 shows as a dash too.
    if (bestScoreT) bestScoreT->text = best <= 0 ? "-" : std::to_string(best);
}

ENGINE_REGISTER(StuntLevelStat)
