/*
 * Start gives the menu a usable cursor and normal time, and the click handlers, registered by name
 * in Reflect, forward to the level picker, the settings menu or the application.
 */
#include "game/settings/MainMenu.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/views/UIView.h"
#include "game/services/CursorLocker.h"
#include "game/settings/SettingsMenu.h"

namespace Tamber::Menus {

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& t) {
    t.Field("_mainMenuContriner", &MainMenu::_mainMenuContriner)
        .Field("_settingsMenu", &MainMenu::_settingsMenu)
        .Field("_levelPickContriner", &MainMenu::_levelPickContriner)
        .Method("OnClick_Play", &MainMenu::OnClick_Play)
        .Method("OnClick_Settings", &MainMenu::OnClick_Settings)
        .Method("OnClick_Quit", &MainMenu::OnClick_Quit);
}

void MainMenu::Start() {
    // UnlockCursor does not consult the preference, so the cursor is freed here either way.
    CursorLocker::UnlockCursor();
    // Restores normal speed in case the scene is entered with time slowed or stopped.
    engine::Time::SetTimeScale(1.0f);
}

void MainMenu::OnClick_Play() {
    // With no view assigned, the click does nothing.
    if (engine::UIView* view = _levelPickContriner.Get()) view->Show();
}

void MainMenu::OnClick_Settings() {
    if (SettingsMenu* menu = _settingsMenu.Get()) menu->Pause();
}

void MainMenu::OnClick_Quit() {
    engine::Application::Quit();
}

}  // namespace Tamber::Menus

ENGINE_REGISTER(Tamber::Menus::MainMenu)
