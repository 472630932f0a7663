#pragma once
// PlayerPlayZone: a marker for the play zone on a car; it holds nothing and does nothing.
#include "engine/core/GameObject.h"

class PlayerPlayZone : public engine::Behaviour {
    ENGINE_TYPE(PlayerPlayZone, engine::Behaviour)
};
