/*
 * Fills the gaps of a label table by running the game's own translation path on a temporary
 * object. For each label with empty texts it builds a GameObject with a Text and a TextLanguage,
 * starts one routine per missing language, steps the runtime until no routine is running, then
 * copies the results back into the table. The caller saves the table afterwards; nothing is
 * written to disk here.
 */
#include "game/localization/LabelTextsTranslator.h"

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/widgets/Text.h"
#include "game/localization/TextLanguage.h"

namespace TamberTranslation {

LabelFillResult FillMissingTexts(LabelTextTable& table, engine::Runtime& runtime,
                                 int maxTextLength) {
    LabelFillResult result;
    for (auto& [id, texts] : table.byId) {
        std::vector<Lang> missing;
        for (const LanguageInfo& l : Languages())
            if (texts[static_cast<int>(l.lang)].empty()) missing.push_back(l.lang);
        if (missing.empty()) continue;
        const std::string& english = texts[static_cast<int>(Lang::ENG)];
        const std::string& source = english.empty() ? texts[static_cast<int>(Lang::RU)] : english;
        // The limit counts characters, not bytes, and is exclusive: with the default 100, a source
        // of 99 characters is sent and one of 100 goes to the manual list. A label with neither
        // English nor Russian text ends up there too.
        if (source.empty() || source.find('\n') != std::string::npos ||
            Utf8Length(source) >= static_cast<std::size_t>(maxTextLength)) {
            result.manual.push_back(id);
            continue;
        }

        engine::GameObject* go = engine::GameObject::Create("Label " + id);
        go->AddComponent<engine::Text>()->text = source;
        auto* language = go->AddComponent<TextLanguage>();
        // The known texts must be in place before the routines start, since SourceTextFor picks
        // the source from them.
        for (int i = 0; i < kLanguageCount; ++i) language->TextOf(static_cast<Lang>(i)) = texts[i];
        for (Lang lang : missing) language->StartTranslationProcessTo(lang);
        // Every request has a timeout, so this ends.
        while (runtime.routines().RunningCount() > 0) {
            runtime.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (Lang lang : missing) {
            const std::string& text = language->TextOf(lang);
            // TranslateRoutine reports failures only to the log, so a text that is still empty is
            // the sign of one here.
            if (text.empty()) {
                result.failed.push_back(id + " " + CodeOf(lang));
            } else {
                texts[static_cast<int>(lang)] = text;
                ++result.translated;
            }
        }
        engine::Object::DestroyImmediate(go);
    }
    return result;
}

}  // namespace TamberTranslation
