#pragma once
// PlayZoneManager: the scene's manager of the play zones. The scene game controller initialises it
// whenever the player gets a car and hides its HUD while other screens cover the level. The play
// zone itself comes with the play zones; until then the initialisation has nothing to start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class PlayZoneManager : public engine::Behaviour {
    ENGINE_TYPE(PlayZoneManager, engine::Behaviour)

    static inline Vexa::SceneInstance<PlayZoneManager, Vexa::InstanceRule::KeepLast> Instance;

    void InitializeMechanic() {}
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override { Instance.Claim(this); }

private:
    bool wasVisible = false;
};
