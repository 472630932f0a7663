#pragma once
// MainMenu: the menu scene's entry screen: play (the level picker), settings, quit.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class UIView;
}

namespace Tamber::Menus {

class SettingsMenu;

class MainMenu : public engine::Behaviour {
    ENGINE_TYPE(MainMenu, engine::Behaviour)

public:
    engine::Ref<engine::UIView> _mainMenuContriner;
    engine::Ref<SettingsMenu> _settingsMenu;
    engine::Ref<engine::UIView> _levelPickContriner;

    void Start() override;
    void OnClick_Play();
    void OnClick_Settings();
    void OnClick_Quit();
};

}  // namespace Tamber::Menus
