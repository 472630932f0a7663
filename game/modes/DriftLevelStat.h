#pragma once
// DriftLevelStat: on a level button, the level's best drift score and longest drift ("-" and
// "--:--:--" while the level has none under a second). A button without a level number goes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class DriftLevelStat : public engine::Behaviour {
    ENGINE_TYPE(DriftLevelStat, engine::Behaviour)

    int levelSeed = -1;
    engine::Ref<engine::Text> bestTimeT;
    engine::Ref<engine::Text> bestScoreT;

    void Start() override;
};
