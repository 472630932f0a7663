/*
 * Turns pointer presses into a held value on a virtual input control, with pressed_ remembering
 * whether a release is still owed.
 */
#include "game/controls/OnScreenButtonCustom.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

void OnScreenButtonCustom::Reflect(engine::TypeBuilder<OnScreenButtonCustom>& t) {
    t.Field("m_ControlPath", &OnScreenButtonCustom::m_ControlPath);
}

void OnScreenButtonCustom::OnPointerDown(const engine::PointerEventData&) {
    engine::Input::SetVirtualControl(m_ControlPath, 1.0f);
    pressed_ = true;
}

void OnScreenButtonCustom::OnPointerUp(const engine::PointerEventData&) {
    engine::Input::SetVirtualControl(m_ControlPath, 0.0f);
    pressed_ = false;
}

// Writes the release only when a press is outstanding, so disabling an idle button leaves the
// control's value alone.
void OnScreenButtonCustom::Disable() {
    if (!pressed_) return;
    engine::Input::SetVirtualControl(m_ControlPath, 0.0f);
    pressed_ = false;
}

ENGINE_REGISTER(OnScreenButtonCustom)
