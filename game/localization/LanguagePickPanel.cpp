/*
 * Switches the object with the language buttons on and off. LanguageManager::RefreshAll also calls
 * HidePanel, so the panel closes after a language is chosen; an unset reference is ignored.
 */
#include "game/localization/LanguagePickPanel.h"

#include "engine/core/Reflect.h"

void LanguagePickPanel::Reflect(engine::TypeBuilder<LanguagePickPanel>& t) {
    t.Field("langButtonsGO", &LanguagePickPanel::langButtonsGO)
        .Method("OnClick_ShowPanel", &LanguagePickPanel::OnClick_ShowPanel)
        .Method("HidePanel", &LanguagePickPanel::HidePanel);
}

void LanguagePickPanel::OnClick_ShowPanel() {
    if (langButtonsGO) langButtonsGO->SetActive(true);
}

void LanguagePickPanel::HidePanel() {
    if (langButtonsGO) langButtonsGO->SetActive(false);
}

ENGINE_REGISTER(LanguagePickPanel)
