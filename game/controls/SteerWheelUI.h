#pragma once
// SteerWheelUI: an on-screen steering wheel. A finger on it turns it by the angle the finger
// sweeps around its centre (clockwise steers right); released, it turns back to centre (or
// into a slide). Sits on the wheel image, which it rotates.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/events/PointerHandler.h"

namespace Vexa {
class CarControllerInput;
}

namespace Vexa::UI {

class SteerWheelUI : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_TYPE(SteerWheelUI, engine::Behaviour)

    float MaxSteerWheelAngle = 180.0f;        // degrees each way
    float SteerWheelToDefaultSpeed = 360.0f;  // degrees per second when released
    float CurrentSteerAngle = 0.0f;           // degrees, + counter-clockwise
    bool WheelIsPressed = false;
    engine::Vec2 PrevTouchPos = engine::Vec2::Zero();  // finger to centre, pixels

    float HorizontalControl() const { return horizontalControl_; }
    CarControllerInput* UserInput() const { return userInput_.Get(); }
    void Init(CarControllerInput* userInput);

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Update() override;

private:
    engine::Vec2 Centre() const;

    engine::Ref<CarControllerInput> userInput_;
    float horizontalControl_ = 0.0f;
    bool warnedNoRange_ = false;
};

}  // namespace Vexa::UI
