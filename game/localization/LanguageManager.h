#pragma once
// LanguageManager: the scene's keeper of the display language. The language itself lives only
// in the stored settings ("Language", "ENG" when absent); on a first start the manager picks it
// from the device's language among the languages this build allows. Changing it refreshes
// every localized label and picture of the scene.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/localization/Languages.h"
#include "game/vehicle/SceneInstance.h"

namespace TamberTranslation {

using OnChangeLang = engine::Action<>;

class LanguageManager : public engine::Behaviour {
    ENGINE_TYPE(LanguageManager, engine::Behaviour)

    static constexpr const char* DEFAULT_LANG = "ENG";

    static inline Vexa::SceneInstance<LanguageManager, Vexa::InstanceRule::KeepFirst> Instance;

    OnChangeLang onChangeLang;  // after each language change
    bool allowRU = true;
    bool allowEN = true;
    bool allowCN = false;
    bool allowTR = true;
    bool allowJA = false;
    bool allowDE = true;
    bool allowES = true;
    bool allowID = true;
    bool allowFR = true;
    bool allowHI = false;
    bool allowAR = false;

    static std::string GetLanguage();
    // The stored language when it is in the table, else English.
    static Lang CurrentLang();

    void ChangeLanguageToRU() { ChangeLanguageTo(Lang::RU); }
    void ChangeLanguageToENG() { ChangeLanguageTo(Lang::ENG); }
    void ChangeLanguageToES() { ChangeLanguageTo(Lang::ES); }
    void ChangeLanguageToDE() { ChangeLanguageTo(Lang::DE); }
    void ChangeLanguageToCN() { ChangeLanguageTo(Lang::CN); }
    void ChangeLanguageToTR() { ChangeLanguageTo(Lang::TR); }
    void ChangeLanguageToJP() { ChangeLanguageTo(Lang::JP); }
    void ChangeLanguageToID() { ChangeLanguageTo(Lang::ID); }
    void ChangeLanguageToFR() { ChangeLanguageTo(Lang::FR); }
    void ChangeLanguageToHI() { ChangeLanguageTo(Lang::HI); }
    void ChangeLanguageToAR() { ChangeLanguageTo(Lang::AR); }
    void ChangeLanguageTo(Lang lang);

    // Re-applies the language to every label and picture of the scene, hides the language
    // panel and tells the listeners.
    void RefreshAll();

    static bool IsRussian() { return GetLanguage() == "RU"; }
    static bool IsEnglish() { return GetLanguage() == "ENG"; }
    static bool IsChinese() { return GetLanguage() == "CN"; }
    static bool IsTurkish() { return GetLanguage() == "TR"; }
    static bool IsJapanese() { return GetLanguage() == "JP"; }
    static bool IsSpanish() { return GetLanguage() == "ES"; }
    static bool IsGerman() { return GetLanguage() == "DE"; }
    static bool IsIndonesian() { return GetLanguage() == "ID"; }

    bool IsAllowed(Lang lang) const;
    // The code a device set to `systemLanguage` ("Japanese", "Chinese Simplified", ...) starts
    // in: the first matching language whose allow flag is set, else "ENG".
    std::string CodeForSystemLanguage(const std::string& systemLanguage) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace TamberTranslation
