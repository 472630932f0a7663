#pragma once
// Joystick: an on-screen stick. A finger or the mouse pressed on it pulls the knob from the
// centre; Direction() is that pull in [-1, 1] on each axis (full at the rim), back to zero when
// let go. Named input axes (keys, a controller stick) add to it, so the same control moves
// things on a desktop.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

class RectTransform;

class Joystick final : public Behaviour, public PointerHandler {
    ENGINE_TYPE(Joystick, Behaviour)

    Ref<RectTransform> knob;     // moved with the pull (optional)
    std::string horizontalAxis;  // input axes read as well (empty: none)
    std::string verticalAxis;

    Vec2 Direction() const;
    Vec2 PointerPull() const { return pull_; }
    // Pulls the stick as a finger would (scripts, tutorials); kept within the rim.
    void SetPull(Vec2 pull);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void PullTo(Vec2 screenPoint);
    Vec2 pull_ = Vec2::Zero();
};

}  // namespace engine
