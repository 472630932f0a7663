#pragma once
// LevelOptions: one level type a level offers, as its type button shows it.
#include <string>

#include "engine/math/Color.h"

namespace engine {
template <class S>
class RecordBuilder;
}

struct LevelOptions {
    int setLevelType = 0;
    std::string sprite;  // picture of the type; empty shows `color`
    engine::Color color{0.25f, 0.35f, 0.5f, 1.0f};
    std::string labelId;  // the type's name in the label texts (levels.race, ...)

    static void Reflect(engine::RecordBuilder<LevelOptions>& r);
};
