#pragma once
// FinishedButtons: the two buttons of a finish screen: play the level again, or go back to
// the menu scene.
#include "engine/core/GameObject.h"

class FinishedButtons : public engine::Behaviour {
    ENGINE_TYPE(FinishedButtons, engine::Behaviour)

    void OnClick_Restart();
    void OnClick_Back();
};
