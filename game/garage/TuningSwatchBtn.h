#pragma once
// TuningSwatchBtn: a ready-made paint on the tuning screen; a click gives the colour picker its
// colour, which paints the current group like a pick in the picker would.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

class TuningSwatchBtn : public engine::Behaviour {
    ENGINE_TYPE(TuningSwatchBtn, engine::Behaviour)

    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void OnClick_PickSwatch();
};
