// The system's preferred language, as SDL reads it from the desktop or the phone, handed to
// the application layer (which otherwise reads the environment's locale).
#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include "app/Hosts.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace carsandbox {

void ReadSystemLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;  // unknown: the environment's locale stands
    if (locales[0].language) {
        engine::Application::SetSystemLanguageCode(locales[0].language);
        engine::Log::Info("System language: {}", engine::Application::systemLanguage());
    }
    SDL_free(locales);
}

}  // namespace carsandbox
