#pragma once
// RaceSetupSO: which opponent cars a race level puts on its grid, and how many.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Template;
}

class RaceSetupSO : public engine::Asset {
    ENGINE_TYPE(RaceSetupSO, engine::Asset)
    std::vector<engine::Ref<engine::Template>> aiCarsTemplates;  // one is drawn per opponent
    int enemyCount = 3;
    // Body colours by grid slot (repeating); empty keeps the templates' own paint.
    std::vector<engine::Color> aiPaints;
};
