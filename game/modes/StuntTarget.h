#pragma once
// StuntTarget: a trigger the player's car flies through for a fixed bonus. Its colour shows the
// reward's tier. Collected, it goes and the targets manager shows another one. Without a targets
// manager in the scene it hides itself.
#include "engine/core/GameObject.h"

class StuntTarget : public engine::Behaviour {
    ENGINE_TYPE(StuntTarget, engine::Behaviour)

    int ScoreReward = 1000;
    bool canBeUsed = false;

    // Tier 1 below 1500 points, 2 below 2500, 3 below 5000, else 4.
    static int Tier(int reward);

    void ActivateStunt();
    void DeactivateStunt();
    // Collects the target (what the car's trigger entry does).
    void PlayerEnter();

    void Start() override;
};
