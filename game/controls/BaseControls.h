#pragma once
// BaseControls: one touch control scheme. MobileUI binds every scheme to the player's input
// once, at creation; the scheme then writes that input record from its buttons and updates.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vexa {
class CarControllerInput;
class CarController;
class ButtonCustom;
}  // namespace Vexa

namespace Vexa::UI {

class BaseControls : public engine::Behaviour {
    ENGINE_TYPE(BaseControls, engine::Behaviour)

    CarControllerInput* UserInput() const { return userInput_.Get(); }
    // Stores the input; each scheme also binds its buttons here.
    virtual void Init(CarControllerInput* userInput);

protected:
    // The car the input drives now (null when none).
    CarController* Car() const;
    // The pedal and action buttons every scheme has: accelerator and brake on down/up,
    // handbrake and boost on enter/exit. Null buttons are skipped.
    void BindPedals(ButtonCustom* acceleration, ButtonCustom* brakeReverse, ButtonCustom* handBrake,
                    ButtonCustom* boost);
    // Button to "set the steering target" on enter and back to 0 on exit.
    void BindSteer(ButtonCustom* button, float target);

private:
    engine::Ref<CarControllerInput> userInput_;
};

}  // namespace Vexa::UI
