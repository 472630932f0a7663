#pragma once
// The eleven display languages: the code kept under "Language", the device language that
// picks it on a first start and the code the translation service knows it by. The order is
// the one every per-language list of the game follows.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace TamberTranslation {

enum class Lang { RU, ENG, ES, DE, CN, TR, JP, ID, FR, HI, AR };
inline constexpr int kLanguageCount = 11;

struct LanguageInfo {
    Lang lang;
    const char* code;         // stored value: "RU", "ENG", ...
    const char* name;         // English name, as the device reports its language
    const char* serviceCode;  // the translation service's code: "ru", "en", "zh-CN", ...
};

const std::array<LanguageInfo, kLanguageCount>& Languages();
const LanguageInfo& InfoOf(Lang lang);
inline const char* CodeOf(Lang lang) {
    return InfoOf(lang).code;
}
// The language of a stored code (exact match); nothing for a code outside the table.
std::optional<Lang> LanguageOfCode(std::string_view code);
// "RU, ENG, ES, DE, CN, TR, JP, ID, FR, HI, AR"
std::string KnownLanguageCodes();

// --lang CODE: stores the language (the code in any letter case) and returns true; an unknown
// code is a warning naming the known codes and leaves the stored choice as it was.
bool ChooseLanguageFromCommandLine(std::string_view code);

}  // namespace TamberTranslation
