#pragma once
// Fades and switches off a whole branch of UI: alpha multiplies into every graphic below,
// interactable=false makes every selectable below non-interactable, blocksRaycasts=false
// lets pointers pass through the branch.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
    ENGINE_TYPE(CanvasGroup, Behaviour)

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of every enabled group on `go` and above it.
    static float AlphaOf(const GameObject* go);
    static bool InteractableOf(const GameObject* go);
    static bool BlocksRaycastsOf(const GameObject* go);
};

}  // namespace engine
