/*
 * Ties a button to one language through its flags. ButtonLanguage turns the flags into a Lang,
 * Start uses that to show or hide the button according to LanguageManager::IsAllowed, and the
 * click handler passes it to ChangeLanguageTo. Both need the manager's Instance to be claimed by
 * then.
 */
#include "game/localization/LanguageBtn.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/localization/LanguageManager.h"

namespace TamberTranslation {

void LanguageBtn::Reflect(engine::TypeBuilder<LanguageBtn>& t) {
    t.Field("SetRU", &LanguageBtn::SetRU)
        .Field("SetENG", &LanguageBtn::SetENG)
        .Field("SetES", &LanguageBtn::SetES)
        .Field("SetDE", &LanguageBtn::SetDE)
        .Field("SetCN", &LanguageBtn::SetCN)
        .Field("SetTR", &LanguageBtn::SetTR)
        .Field("SetJP", &LanguageBtn::SetJP)
        .Field("SetID", &LanguageBtn::SetID)
        .Field("SetFR", &LanguageBtn::SetFR)
        .Field("SetHI", &LanguageBtn::SetHI)
        .Field("SetAR", &LanguageBtn::SetAR)
        .Method("OnClick_SetLanguage", &LanguageBtn::OnClick_SetLanguage);
}

std::optional<Lang> LanguageBtn::ButtonLanguage() const {
    // The flags must stand in the order of Lang, because the index is cast straight to it: SetCN
    // is at index 4, which is Lang::CN.
    const bool flags[kLanguageCount] = {SetRU, SetENG, SetES, SetDE, SetCN, SetTR,
                                        SetJP, SetID,  SetFR, SetHI, SetAR};
    for (int i = 0; i < kLanguageCount; ++i)
        if (flags[i]) return static_cast<Lang>(i);
    return std::nullopt;
}

void LanguageBtn::Start() {
    const std::optional<Lang> lang = ButtonLanguage();
    // A button with no flag set keeps the active state it had, and a click on it changes nothing.
    if (!lang) return;
    LanguageManager* manager = LanguageManager::Instance.Get();
    if (!manager) {
        engine::Log::Warning("LanguageBtn {}: no LanguageManager in the scene", gameObject()->name);
        return;
    }
    // Checked once, at start; a later change of the allow flags does not reach the button.
    gameObject()->SetActive(manager->IsAllowed(*lang));
}

void LanguageBtn::OnClick_SetLanguage() {
    LanguageManager* manager = LanguageManager::Instance.Get();
    if (!manager) return;
    if (const std::optional<Lang> lang = ButtonLanguage()) manager->ChangeLanguageTo(*lang);
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::LanguageBtn)
