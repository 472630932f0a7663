#pragma once
// SensetivityStepper: the camera sensitivity setting, 1 to 10, stored as "Sensetivity".
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class SensetivityStepper : public engine::Behaviour {
    ENGINE_TYPE(SensetivityStepper, engine::Behaviour)

public:
    engine::Ref<engine::Text> _displayValueT;

    void Start() override;
    void OnClick_Increase();
    void OnClick_Decrease();

private:
    void Apply(int value);
};
