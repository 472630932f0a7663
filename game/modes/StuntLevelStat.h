#pragma once
// StuntLevelStat: on a level button, the level's best stunt run ("-" while it has none). A
// button without a level number goes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class StuntLevelStat : public engine::Behaviour {
    ENGINE_TYPE(StuntLevelStat, engine::Behaviour)

    int levelSeed = -1;
    engine::Ref<engine::Text> bestScoreT;

    void Start() override;
};
