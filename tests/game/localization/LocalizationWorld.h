#pragma once
// A tiny scene for the localization tests: a runtime, a clean "Language" key, and helpers
// that make a label (with or without a TextLanguage) and the language manager.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/TextLanguage.h"

namespace localizationtest {

struct LocalizationWorld {
    LocalizationWorld() {
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Prefs::DeleteKey("Language");
        engine::Application::Reset();
    }
    ~LocalizationWorld() {
        engine::Prefs::DeleteKey("Language");
        engine::Application::Reset();
    }

    engine::Text* Label(const std::string& text, bool plain = false) {
        engine::GameObject* go = engine::GameObject::Create("Label " + text);
        engine::Text* label =
            plain ? go->AddComponent<engine::PlainText>() : go->AddComponent<engine::Text>();
        label->text = text;
        return label;
    }
    // A label whose TextLanguage holds "<code> text" in every language.
    TamberTranslation::TextLanguage* Localized(const std::string& name) {
        engine::Text* label = Label(name);
        auto* t = label->gameObject()->AddComponent<TamberTranslation::TextLanguage>();
        for (const auto& l : TamberTranslation::Languages())
            t->TextOf(l.lang) = std::string(l.code) + " " + name;
        return t;
    }
    TamberTranslation::LanguageManager* Manager() {
        return engine::GameObject::Create("Languages")
            ->AddComponent<TamberTranslation::LanguageManager>();
    }

    engine::Runtime rt;
};

}  // namespace localizationtest
