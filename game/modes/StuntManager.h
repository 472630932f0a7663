#pragma once
// StuntManager: the scene's manager of the stunt mode. The scene game controller initialises it
// whenever the player gets a car and hides its HUD while other screens cover the level. The stunt
// scoring itself comes with the stunt mode; until then the initialisation has nothing to start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class StuntManager : public engine::Behaviour {
    ENGINE_TYPE(StuntManager, engine::Behaviour)

    static inline Vexa::SceneInstance<StuntManager, Vexa::InstanceRule::KeepLast> Instance;

    void InitializeMechanic() {}
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override { Instance.Claim(this); }

private:
    bool wasVisible = false;
};
