#pragma once
// MobileUI: the touch interface of the player object. Only on phones: it holds the control
// schemes (one shown, the choice stored under "MobileControlsIndex"), the scheme's name label
// and the action buttons, each wired to the player's input.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Vexa {
class CarControllerInput;
class PlayerController;
}  // namespace Vexa

namespace Vexa::UI {

class BaseControls;

class MobileUI : public engine::Behaviour {
    ENGINE_TYPE(MobileUI, engine::Behaviour)

    static constexpr const char* kIndexKey = "MobileControlsIndex";

    engine::Ref<CarControllerInput> UserInput;
    engine::Ref<Vexa::PlayerController> Player;  // stored as "PlayerController"
    engine::Ref<engine::GameObject> CurrentControlText;
    std::vector<engine::Ref<BaseControls>> AllControls;
    engine::Ref<engine::Button> NextGearBtn;
    engine::Ref<engine::Button> PrevGearBtn;
    engine::Ref<engine::Button> SwitchLightsBtn;
    engine::Ref<engine::Button> SwitchLeftTurnSignalBtn;
    engine::Ref<engine::Button> SwitchRightTurnSignalBtn;
    engine::Ref<engine::Button> SwitchAlarmBtn;
    engine::Ref<engine::Button> ConnectTrailerBtn;
    engine::Ref<engine::Button> ResetCarBtn;
    engine::Ref<engine::Button> ChangeViewBtn;
    engine::Ref<engine::Button> RestoreCarBtn;
    engine::Ref<engine::Button> RestartSceneBtn;
    engine::Ref<engine::Button> SetNextCarBtn;
    engine::Ref<engine::Button> ExitFromCar;
    int SelectedIndex = 0;
    engine::Ref<engine::Button> SelectNextControl;

    // Shows the scheme at `index` (brought into range), hides the others, names it.
    void SelectControl(int index);
    void OnClick_SelectNextControls();
    void OnSelectNextControl();

    // The shown scheme (null when none) and the name its label shows.
    BaseControls* CurrentControls() const;
    std::string CurrentControlName() const;

    void Awake() override;
    void Start() override;

private:
    void BindActions();
    int Count() const { return static_cast<int>(AllControls.size()); }
};

}  // namespace Vexa::UI
