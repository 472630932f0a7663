/*
 * Stores the chosen language and spreads it through the scene. Awake claims the shared Instance
 * and, when no language is stored yet, derives one from the device's language. Changes go through
 * ChangeLanguageTo, which writes the setting first and then calls RefreshAll, because labels and
 * pictures read the setting back through GetLanguage and not from the manager.
 */
#include "game/localization/LanguageManager.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/localization/ImageLanguage.h"
#include "game/localization/LanguagePickPanel.h"
#include "game/localization/TextLanguage.h"

namespace TamberTranslation {

void LanguageManager::Reflect(engine::TypeBuilder<LanguageManager>& t) {
    // LanguageBtn::Start and TextLanguage::OnEnable look at Instance, which Awake claims, so the
    // order in which components start matters.
    t.ExecutionOrder(-200)
        .Field("allowRU", &LanguageManager::allowRU)
        .Field("allowEN", &LanguageManager::allowEN)
        .Field("allowCN", &LanguageManager::allowCN)
        .Field("allowTR", &LanguageManager::allowTR)
        .Field("allowJA", &LanguageManager::allowJA)
        .Field("allowDE", &LanguageManager::allowDE)
        .Field("allowES", &LanguageManager::allowES)
        .Field("allowID", &LanguageManager::allowID)
        .Field("allowFR", &LanguageManager::allowFR)
        .Field("allowHI", &LanguageManager::allowHI)
        .Field("allowAR", &LanguageManager::allowAR)
        .Method("ChangeLanguageToRU", &LanguageManager::ChangeLanguageToRU)
        .Method("ChangeLanguageToENG", &LanguageManager::ChangeLanguageToENG)
        .Method("ChangeLanguageToES", &LanguageManager::ChangeLanguageToES)
        .Method("ChangeLanguageToDE", &LanguageManager::ChangeLanguageToDE)
        .Method("ChangeLanguageToCN", &LanguageManager::ChangeLanguageToCN)
        .Method("ChangeLanguageToTR", &LanguageManager::ChangeLanguageToTR)
        .Method("ChangeLanguageToJP", &LanguageManager::ChangeLanguageToJP)
        .Method("ChangeLanguageToID", &LanguageManager::ChangeLanguageToID)
        .Method("ChangeLanguageToFR", &LanguageManager::ChangeLanguageToFR)
        .Method("ChangeLanguageToHI", &LanguageManager::ChangeLanguageToHI)
        .Method("ChangeLanguageToAR", &LanguageManager::ChangeLanguageToAR);
}

std::string LanguageManager::GetLanguage() {
    return engine::Prefs::GetString("Language", DEFAULT_LANG);
}

// Differs from GetLanguage for a stored code outside the table: for "XX" this gives Lang::ENG,
// while GetLanguage returns "XX" and IsEnglish is false.
Lang LanguageManager::CurrentLang() {
    return LanguageOfCode(GetLanguage()).value_or(Lang::ENG);
}

// The flag names do not all follow the codes: ENG is governed by allowEN and JP by allowJA.
bool LanguageManager::IsAllowed(Lang lang) const {
    switch (lang) {
        case Lang::RU:
            return allowRU;
        case Lang::ENG:
            return allowEN;
        case Lang::ES:
            return allowES;
        case Lang::DE:
            return allowDE;
        case Lang::CN:
            return allowCN;
        case Lang::TR:
            return allowTR;
        case Lang::JP:
            return allowJA;
        case Lang::ID:
            return allowID;
        case Lang::FR:
            return allowFR;
        case Lang::HI:
            return allowHI;
        case Lang::AR:
            return allowAR;
    }
    return false;
}

// The name must match exactly, including case. With the default flags "German" gives "DE", while
// "Japanese" matches but is not allowed, so the loop runs on and ends at "ENG". That fallback does
// not look at allowEN.
std::string LanguageManager::CodeForSystemLanguage(const std::string& systemLanguage) const {
    struct Match {
        const char* name;
        Lang lang;
    };
    // First match wins, in this order.
    static constexpr Match kMatches[] = {
        {"Russian", Lang::RU},
        {"English", Lang::ENG},
        {"Spanish", Lang::ES},
        {"German", Lang::DE},
        {"Turkish", Lang::TR},
        {"Japanese", Lang::JP},
        {"Chinese", Lang::CN},
        {"Chinese Simplified", Lang::CN},
        {"Chinese Traditional", Lang::CN},
        {"ChineseSimplified", Lang::CN},
        {"ChineseTraditional", Lang::CN},
        {"Indonesian", Lang::ID},
        {"French", Lang::FR},
        {"Hindi", Lang::HI},
        {"Arabic", Lang::AR},
    };
    for (const Match& m : kMatches)
        if (systemLanguage == m.name && IsAllowed(m.lang)) return CodeOf(m.lang);
    return DEFAULT_LANG;
}

void LanguageManager::Awake() {
    // A manager that does not get the claim must not go on to choose and store a language.
    if (!Instance.Claim(this)) return;
    // A stored choice wins over the device's language, even when its allow flag is now off.
    // ChooseLanguageFromCommandLine stores under the same key, so it also skips the pick below.
    if (engine::Prefs::HasKey("Language")) return;
    const std::string code = CodeForSystemLanguage(engine::Application::systemLanguage());
    ChangeLanguageTo(LanguageOfCode(code).value_or(Lang::ENG));
}

void LanguageManager::OnDestroy() {
    Instance.Release(this);
}

// Does not check IsAllowed; callers that care must ask first, as CodeForSystemLanguage does.
void LanguageManager::ChangeLanguageTo(Lang lang) {
    engine::Prefs::SetString("Language", CodeOf(lang));
    RefreshAll();
}

void LanguageManager::RefreshAll() {
    for (TextLanguage* t : engine::FindObjectsOfType<TextLanguage>()) t->RefreshText();
    for (ImageLanguage* i : engine::FindObjectsOfType<ImageLanguage>()) i->RefreshImage();
    // A scene may have no pick panel. Listeners come last, so they run after the labels and
    // pictures found here have been refreshed.
    if (auto* panel = engine::FindObjectOfType<LanguagePickPanel>()) panel->HidePanel();
    if (!onChangeLang.empty()) onChangeLang.Invoke();
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::LanguageManager)
