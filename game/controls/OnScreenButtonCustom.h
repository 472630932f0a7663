#pragma once
// OnScreenButtonCustom: an on-screen button that drives a control of the input system (a
// "virtual" path of content/input.json): 1 while pressed, 0 when released or disabled.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/events/PointerHandler.h"

class OnScreenButtonCustom : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_TYPE(OnScreenButtonCustom, engine::Behaviour)

    std::string m_ControlPath;  // e.g. "<Gamepad>/buttonSouth"

    bool Pressed() const { return pressed_; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Disable();
    void OnDisable() override { Disable(); }

private:
    bool pressed_ = false;
};
