/*
 * Keeps the one table that links Lang values, stored codes and service codes, and the lookups over
 * it. InfoOf goes from a Lang to its row by index, LanguageOfCode goes from a code to its Lang by
 * search, and the command line choice is checked against the same rows before it is stored.
 */
#include "game/localization/Languages.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace TamberTranslation {

const std::array<LanguageInfo, kLanguageCount>& Languages() {
    // Rows must stay in the order of Lang, since InfoOf uses the enum value as the index.
    static const std::array<LanguageInfo, kLanguageCount> table = {{
        {Lang::RU, "RU", "Russian", "ru"},
        {Lang::ENG, "ENG", "English", "en"},
        {Lang::ES, "ES", "Spanish", "es"},
        {Lang::DE, "DE", "German", "de"},
        {Lang::CN, "CN", "Chinese", "zh-CN"},
        {Lang::TR, "TR", "Turkish", "tr"},
        {Lang::JP, "JP", "Japanese", "ja"},
        {Lang::ID, "ID", "Indonesian", "id"},
        {Lang::FR, "FR", "French", "fr"},
        {Lang::HI, "HI", "Hindi", "hi"},
        {Lang::AR, "AR", "Arabic", "ar"},
    }};
    return table;
}

const LanguageInfo& InfoOf(Lang lang) {
    return Languages()[static_cast<int>(lang)];
}

std::optional<Lang> LanguageOfCode(std::string_view code) {
    for (const LanguageInfo& l : Languages())
        if (code == l.code) return l.lang;
    return std::nullopt;
}

std::string KnownLanguageCodes() {
    std::string out;
    for (const LanguageInfo& l : Languages()) {
        if (!out.empty()) out += ", ";
        out += l.code;
    }
    return out;
}

// "eng" becomes "ENG" and is stored, but "en" becomes "EN", which is no code of the table. Only
// the setting is written; no label is refreshed here.
bool ChooseLanguageFromCommandLine(std::string_view code) {
    std::string upper(code);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::optional<Lang> lang = LanguageOfCode(upper);
    if (!lang) {
        engine::Log::Warning("--lang {}: unknown language code; known codes are {}", code,
                             KnownLanguageCodes());
        return false;
    }
    engine::Prefs::SetString("Language", CodeOf(*lang));
    return true;
}

}  // namespace TamberTranslation
