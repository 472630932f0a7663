#pragma once
// ChaosManager: the scene's manager of the chaos mode. The scene game controller initialises it
// whenever the player gets a car and hides its HUD while other screens cover the level. The chaos
// scoring itself comes with the chaos mode; until then the initialisation has nothing to start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class ChaosManager : public engine::Behaviour {
    ENGINE_TYPE(ChaosManager, engine::Behaviour)

    static inline Vexa::SceneInstance<ChaosManager, Vexa::InstanceRule::KeepLast> Instance;

    void InitializeChaos() {}
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override { Instance.Claim(this); }

private:
    bool wasVisible = false;
};
