/*
 * Keeps an on/off state, shows or hides the checkmark to match, and tells listeners of changes;
 * clicks and both public setters go through Set.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    // Loading isOn uses the silent setter, so restoring a state raises no events.
    t.Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChangedCalls)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Set(bool on, bool notify, bool animate) {
    const bool changed = on != isOn_;
    isOn_ = on;
    // Runs even when the value is unchanged, and before the listeners, so they see the new state
    // and look.
    Refresh(animate);
    if (changed && notify) {
        onValueChanged.Invoke(on);
        BoundArgument arg;
        arg.kind = BoundArgument::Kind::Bool;
        arg.b = on;
        onValueChangedCalls.Invoke(arg);
    }
}

void Toggle::Refresh(bool) {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Start() {
    Refresh(false);
}

}  // namespace engine

ENGINE_REGISTER(engine::Toggle)
