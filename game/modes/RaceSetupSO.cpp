/*
 * Registers the opponent setup asset and exposes its car templates, enemy count and paints as
 * named fields.
 */
#include "game/modes/RaceSetupSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

void RaceSetupSO::Reflect(engine::TypeBuilder<RaceSetupSO>& t) {
    t.Field("aiCarsTemplates", &RaceSetupSO::aiCarsTemplates)
        .Field("enemyCount", &RaceSetupSO::enemyCount)
        .Field("aiPaints", &RaceSetupSO::aiPaints);
}

ENGINE_REGISTER(RaceSetupSO)
