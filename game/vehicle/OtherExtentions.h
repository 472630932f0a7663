#pragma once
#include "engine/core/GameObject.h"

namespace Vexa {

struct OtherExtentions {
    // Activates or deactivates the object that carries the component (null is ignored).
    static void SetActive(engine::Component* component, bool value) {
        if (component && component->IsAlive()) component->gameObject()->SetActive(value);
    }
};

}  // namespace Vexa
