#pragma once
// OneTimeTutorial: a tutorial shown until it is finished once ("Tutorial_" + name + "_Done").
#include <string>

#include "engine/core/Component.h"

class OneTimeTutorial : public engine::Behaviour {
    ENGINE_TYPE(OneTimeTutorial, engine::Behaviour)

    std::string TutorialName;

    void Start() override;
    void FinishTutorial();
    std::string DoneKey() const { return "Tutorial_" + TutorialName + "_Done"; }
};
