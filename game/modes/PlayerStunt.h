#pragma once
// PlayerStunt: watches the player's car for stunts (the checks come with the stunt mode).
// Removed from a car the player leaves.
#include "engine/core/GameObject.h"

class PlayerStunt : public engine::Behaviour {
    ENGINE_TYPE(PlayerStunt, engine::Behaviour)
    int ticksToCheck = 5;
};
