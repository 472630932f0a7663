#pragma once
// CarSelector: in a level, spawns the car chosen in the garage and hands it to the scene game
// controller (the spawning comes with the garage). While one exists, the controller does not
// search the scene for cars.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class CarSelector : public engine::Behaviour {
    ENGINE_TYPE(CarSelector, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSelector, Vexa::InstanceRule::KeepLast> Instance;
    engine::Ref<engine::Transform> spawnPoint;  // where the player's car is placed

    void Awake() override { Instance.Claim(this); }
};
