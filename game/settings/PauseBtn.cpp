/*
 * Offers two ways to the settings menu: a button that pauses through the shared instance, and a
 * switch that pauses or continues through its own reference. Both do nothing without a menu.
 */
#include "game/settings/PauseBtn.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/settings/SettingsMenu.h"

void PauseBtn::Reflect(engine::TypeBuilder<PauseBtn>& t) {
    t.Field("levelsOnly", &PauseBtn::levelsOnly).Method("OnClick_Pause", &PauseBtn::OnClick_Pause);
}

void PauseBtn::Start() {
    if (levelsOnly && !Tamber::Menus::SettingsMenu::IsLevelScene()) gameObject()->SetActive(false);
}

void PauseBtn::OnClick_Pause() {
    if (Tamber::Menus::SettingsMenu* menu = Tamber::Menus::SettingsMenu::Instance.Get())
        menu->Pause();
}

void PauseMenuOnEnable::Reflect(engine::TypeBuilder<PauseMenuOnEnable>& t) {
    t.Field("_settingsMenu", &PauseMenuOnEnable::_settingsMenu);
}

void PauseMenuOnEnable::SwitchMenu() {
    Tamber::Menus::SettingsMenu* menu = _settingsMenu.Get();
    if (!menu) return;
    // The time scale tells whether the game is paused: 0 continues, while 1 or a slow motion of
    // 0.3 pauses.
    if (engine::Time::timeScale() <= 0.01f)
        menu->OnClick_Continue();
    else
        menu->Pause();
}

ENGINE_REGISTER(PauseBtn)
ENGINE_REGISTER(PauseMenuOnEnable)
