#pragma once
// PoliceCarLogic: marks a police car (the chase behaviour comes with the police mode). The
// scene game controller leaves police cars out of the player's cars unless it searches bots.
#include "engine/core/GameObject.h"

class PoliceCarLogic : public engine::Behaviour {
    ENGINE_TYPE(PoliceCarLogic, engine::Behaviour)
};
