#pragma once
// ControllerSwitcher: switches the player between driving and the free camera (U, or a
// button). The free camera unbinds the player from the car, hides the touch driving controls
// and spawns the camera rig; back to the car, the rig goes and the player is bound again.
// ControlsDependant: an interface object shown in one of the two modes only.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Template;
}
class FreeCamController;
class ControlsDependant;

class ControllerSwitcher : public engine::Behaviour {
    ENGINE_TYPE(ControllerSwitcher, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<ControllerSwitcher, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::Template> FreeCamTemplate;
    engine::Ref<FreeCamController> camController;
    std::vector<engine::Ref<ControlsDependant>> controlsDependants;
    bool EnableSwitcher = true;
    engine::Action<bool> FreeCamSwitch;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SwitchCamType();
    void SwitchToCar();
    void SwitchToFreeCam();
    void AddControlsDependant(ControlsDependant* cd);

    bool IsFreeCam() const { return static_cast<bool>(camController); }
    int Switches() const { return switches_; }

private:
    void TellDependants(bool freeCam);
    void ShowTouchDriving(bool shown);
    int switches_ = 0;
};

class ControlsDependant : public engine::Behaviour {
    ENGINE_TYPE(ControlsDependant, engine::Behaviour)

public:
    bool EnableOnCar = true;
    bool EnableOnFreeCam = false;

    void Start() override;
    void OnSwitchControls(bool isFreeCam);
};
