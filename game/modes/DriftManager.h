#pragma once
// DriftManager: the scene's manager of the drift mode. The scene game controller initialises it
// whenever the player gets a car and hides its HUD while other screens cover the level. The drift
// scoring itself comes with the drift mode; until then the initialisation has nothing to start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class DriftManager : public engine::Behaviour {
    ENGINE_TYPE(DriftManager, engine::Behaviour)

    static inline Vexa::SceneInstance<DriftManager, Vexa::InstanceRule::KeepLast> Instance;

    void InitializeDrift() {}
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override { Instance.Claim(this); }

private:
    bool wasVisible = false;
};
