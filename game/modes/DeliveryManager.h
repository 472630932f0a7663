#pragma once
// DeliveryManager: the scene's manager of the delivery mode. The scene game controller initialises
// it whenever the player gets a car and hides its HUD while other screens cover the level. The
// delivery runs itself comes with the delivery mode; until then the initialisation has nothing to
// start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class DeliveryManager : public engine::Behaviour {
    ENGINE_TYPE(DeliveryManager, engine::Behaviour)

    static inline Vexa::SceneInstance<DeliveryManager, Vexa::InstanceRule::KeepFirst> Instance;

    void InitializeDelivery() {}
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override { Instance.Claim(this); }

private:
    bool wasVisible = false;
};
