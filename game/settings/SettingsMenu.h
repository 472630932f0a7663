#pragma once
// SettingsMenu: the pause menu of a level and the settings screen of the menu scene. Opening
// it frees the cursor, mutes the sound and, two frames later (so the menu is drawn first),
// stops game time; continuing puts back the time scale it found.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class UIView;
}

namespace Tamber::Menus {

class SettingsMenu : public engine::Behaviour {
    ENGINE_TYPE(SettingsMenu, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<SettingsMenu, Vexa::InstanceRule::KeepLast> Instance;
    static constexpr float kOpenGraceS = 0.5f;  // no pause in a scene's first half second
    static constexpr float kAdAfterS = 5.0f;    // a pause this long after the start may show an ad
    static constexpr const char* kPauseInput = "Pause";

    engine::Ref<engine::UIView> _settingsContriner;
    engine::Ref<engine::GameObject> _backToMainMenu;
    engine::Ref<engine::GameObject> _restartLevel;
    engine::Ref<engine::GameObject> _rpairCar;
    engine::Ref<engine::GameObject> _selectCar;
    engine::Ref<engine::GameObject> _tuning;
    engine::Ref<engine::GameObject> _repairCarAdLabel;
    float PauseTimeScale = 1.0f;
    float timeStart = 0.0f;
    float levelStartTimeScale = 1.0f;
    bool isRestartingLevel = false;

    void Pause();
    void OnClick_Continue();
    void OnClick_RepairCar();
    void OnClick_RestartLevel();
    void OnClick_NextCar();
    void OnClick_ToMainMenu();
    void StopManagers();

    bool IsOpen() const { return open_; }
    int TimesOpened() const { return opened_; }
    bool FreezePending() const { return PauseC.IsRunning(); }
    // True in a level scene: anything but build index 0 of a build with several scenes.
    static bool IsLevelScene();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine Freeze();
    bool PauseRefused() const;
    engine::RoutineHandle PauseC;
    bool open_ = false;
    int opened_ = 0;
};

}  // namespace Tamber::Menus
