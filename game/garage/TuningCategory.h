#pragma once
// TuningCategory: the tunable objects of one part group of a car. The group's colour is the
// colour of its first object; painting paints them all.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/garage/TuningType.h"

class TunableObject;

struct TuningCategory {
    static constexpr int COLOR_DIGITS = 100;

    ::TuningType TuningType = ::TuningType::Body;
    std::vector<engine::Ref<TunableObject>> TunableObjects;

    // Opaque white with an info log ("No tunable objects") when the group has none alive.
    engine::Color GetColor() const;
    void SetNewColor(const engine::Color& color) const;
    void RevertColor() const;
    void ApplyDefaultColor() const;
    // type/r/g/b/a, each component x 100 truncated.
    std::string SaveStr() const;
};
