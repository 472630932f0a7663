#pragma once
// ButtonCustom: a press-and-hold button for the touch controls. It keeps the interface
// button's click and colour states and raises an event on each pointer transition (enter,
// exit, down, up). Hiding it while held raises the up and exit events, so a pedal is never
// left pressed by a scheme that went away.
#include "engine/core/Event.h"
#include "engine/ui/widgets/Button.h"

namespace Vexa {

class ButtonCustom : public engine::Button {
    ENGINE_TYPE(ButtonCustom, engine::Button)

    bool PointerEnter() const { return pointerEnter_; }
    bool Pressed() const { return pressed_; }

    engine::Action<> OnPointerEnterAction;
    engine::Action<> OnPointerExitAction;
    engine::Action<> OnPointerDownAction;
    engine::Action<> OnPointerUpAction;

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool pointerEnter_ = false;
    bool pressed_ = false;
};

}  // namespace Vexa
