/*
 * Adds held-state flags and events on top of the engine button. Each handler runs the base
 * behaviour first, then sets its flag, then raises its event, so a listener that reads Pressed()
 * or PointerEnter() sees the new state.
 */
#include "game/controls/ButtonCustom.h"

#include "engine/core/Reflect.h"

namespace Vexa {

void ButtonCustom::Reflect(engine::TypeBuilder<ButtonCustom>&) {}

void ButtonCustom::OnPointerEnter(const engine::PointerEventData& e) {
    Button::OnPointerEnter(e);
    pointerEnter_ = true;
    OnPointerEnterAction.Invoke();
}

void ButtonCustom::OnPointerExit(const engine::PointerEventData& e) {
    Button::OnPointerExit(e);
    pointerEnter_ = false;
    OnPointerExitAction.Invoke();
}

void ButtonCustom::OnPointerDown(const engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    pressed_ = true;
    OnPointerDownAction.Invoke();
}

void ButtonCustom::OnPointerUp(const engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    pressed_ = false;
    OnPointerUpAction.Invoke();
}

// Raises only the events still owed: a button that is hovered but not pressed gets just the exit.
// Clearing each flag before its event keeps a second disable from raising it again.
void ButtonCustom::OnDisable() {
    Button::OnDisable();
    if (pressed_) {
        pressed_ = false;
        OnPointerUpAction.Invoke();
    }
    if (pointerEnter_) {
        pointerEnter_ = false;
        OnPointerExitAction.Invoke();
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::ButtonCustom)
