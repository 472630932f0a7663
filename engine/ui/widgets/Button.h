#pragma once
// A push button: onClick fires when a press is released over it while it is interactable.
#include "engine/core/BoundEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Button : public Selectable {
    ENGINE_TYPE(Button, Selectable)

    BoundEvent onClick;

    // Clicks the button from code (ignored while not interactable).
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
