#pragma once
// Interactable: something the player uses by looking at it and pressing the interaction key
// (doors, holds). The interaction manager aims at it and routes the key.
#include "engine/core/GameObject.h"

class Interactable : public engine::Behaviour {
    ENGINE_TYPE(Interactable, engine::Behaviour)

public:
    bool IsInteractable = true;

    void DisableInteractability() { IsInteractable = false; }
    void EnableInteractability() { IsInteractable = true; }

    virtual void Interact() {}
    virtual void OnCrosshairEnter() {}
    virtual void OnCrosshairExit() {}
};
