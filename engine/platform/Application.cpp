/*
 * Works out the device's language and resets the application's static state. A code set by the
 * host wins over the environment's locale variables, and both are cut to their lower-case language
 * part before they are returned or looked up by name.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {
// The languages the game ships, and a few neighbours, by ISO 639-1 code.
const std::pair<const char*, const char*> kLanguages[] = {
    {"en", "English"},  {"ru", "Russian"},    {"tr", "Turkish"},    {"es", "Spanish"},
    {"de", "German"},   {"fr", "French"},     {"pt", "Portuguese"}, {"zh", "Chinese"},
    {"ja", "Japanese"}, {"hi", "Hindi"},      {"ar", "Arabic"},     {"it", "Italian"},
    {"ko", "Korean"},   {"id", "Indonesian"}, {"pl", "Polish"},     {"uk", "Ukrainian"},
    {"nl", "Dutch"},
};

// Built on first use, so it is ready even for callers that run during static initialisation.
std::string& HostLanguageCode() {
    static std::string code;
    return code;
}

std::string LocaleCode() {
    if (!HostLanguageCode().empty()) return HostLanguageCode();
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // "de_DE.UTF-8", "pt_BR:pt", "C", "POSIX"
        s = s.substr(0, s.find_first_of(":_.@"));
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // `de_DE.UTF-8` passes as `de`; `C` and `POSIX` are one and five letters long, so the
        // search goes on to the next variable.
        if (s.size() == 2 || s.size() == 3) return s;
    }
    return "en";
}
}  // namespace

// A code missing from the table gives English, so systemLanguageCode can return `sv` while
// systemLanguage says English.
std::string Application::LanguageNameOfCode(const std::string& code) {
    for (const auto& [c, name] : kLanguages)
        if (code == c) return name;
    return "English";
}

void Application::SetSystemLanguageCode(const std::string& code) {
    std::string s = code.substr(0, code.find_first_of("-_.@"));
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // `pt-BR` is kept as `pt`; a language part of any other length clears the host's choice.
    HostLanguageCode() = s.size() == 2 || s.size() == 3 ? s : std::string();
}

std::string Application::systemLanguageCode() {
    return LocaleCode();
}
std::string Application::systemLanguage() {
    return LanguageNameOfCode(LocaleCode());
}

void Application::Reset() {
    HostLanguageCode().clear();
    platform_ = RuntimePlatform::LinuxDesktop;
    targetFrameRate_ = -1;
    focused_ = true;
    runInBackground_ = false;
    quitRequested_ = false;
}

void Screen::SetSize(int width, int height, float dpi) {
    // At least 1 each way, so an aspect ratio can be computed from any size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    dpi_ = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace engine
