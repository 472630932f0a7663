#pragma once
// PauseBtn: the HUD's pause button. PauseMenuOnEnable: an object whose switching on or off
// toggles the pause (bound to views and key listeners that show or hide it).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tamber::Menus {
class SettingsMenu;
}

class PauseBtn : public engine::Behaviour {
    ENGINE_TYPE(PauseBtn, engine::Behaviour)

public:
    // The HUD's button: gone in the menu scene, where the Settings button opens the menu.
    bool levelsOnly = false;

    void Start() override;
    void OnClick_Pause();
};

class PauseMenuOnEnable : public engine::Behaviour {
    ENGINE_TYPE(PauseMenuOnEnable, engine::Behaviour)

public:
    engine::Ref<Tamber::Menus::SettingsMenu> _settingsMenu;

    void OnEnable() override { SwitchMenu(); }
    void OnDisable() override { SwitchMenu(); }
    // Frozen (time scale 0.01 or less): continue; otherwise pause.
    void SwitchMenu();
};
