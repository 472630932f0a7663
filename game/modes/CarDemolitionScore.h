#pragma once
// CarDemolitionScore: scores the damage the player's car takes in a chaos level (the scoring
// comes with the chaos mode). Removed from a car the player leaves.
#include "engine/core/GameObject.h"

class CarDemolitionScore : public engine::Behaviour {
    ENGINE_TYPE(CarDemolitionScore, engine::Behaviour)

    // Stops listening to the car's damage and removes itself.
    void RemoveDamageSys();
};
