/*
 * Pointer clicks and calls from code both go through Press, which raises onClick only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/Reflect.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine

ENGINE_REGISTER(engine::Button)
