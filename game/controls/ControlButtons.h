#pragma once
// Buttons that switch controls: the touch scheme, the vehicle camera, and driving versus the
// free camera.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vexa::UI {
class MobileUI;
}

class ChangeControlsBtn : public engine::Behaviour {
    ENGINE_TYPE(ChangeControlsBtn, engine::Behaviour)

    engine::Ref<Vexa::UI::MobileUI> mobilUI;  // found in the scene on first use

    void OnClick_ChangeControls();
    void Start() override;
};

class ChangeViewBtn : public engine::Behaviour {
    ENGINE_TYPE(ChangeViewBtn, engine::Behaviour)

    void OnClick_ChangeView();
};

// Toggles the free camera. Until the level has a free-camera switcher both clicks do nothing;
// in a race the button removes itself.
class SwitchControllerBtn : public engine::Behaviour {
    ENGINE_TYPE(SwitchControllerBtn, engine::Behaviour)

    void OnClick_SwitchToFreeCam();
    void OnClick_SwitchToCar();
    void Start() override;
};
