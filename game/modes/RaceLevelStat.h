#pragma once
// RaceLevelStat: a race level's best time on its button in the level menu. A button without a
// level number removes the statistic.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class RaceLevelStat : public engine::Behaviour {
    ENGINE_TYPE(RaceLevelStat, engine::Behaviour)
    int levelSeed = -1;  // the race level's build index
    engine::Ref<engine::Text> bestTimeT;

    // "--:--:--" without a stored one-lap best, else the time in full.
    static std::string BestTimeText(int levelSeed);

    void Start() override;
};
