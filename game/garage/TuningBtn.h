#pragma once
// TuningBtn: the level's button that opens the tuning screen on the player's car.
#include "engine/core/Component.h"

class TuningBtn : public engine::Behaviour {
    ENGINE_TYPE(TuningBtn, engine::Behaviour)

    void OnClick_StartTuning();
};
