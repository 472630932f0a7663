#pragma once
// TranslationsCollector: exports the Russian, English and Chinese texts of a set of labels as
// one text block for translating outside the game; labels with the same texts appear once,
// with all their indices.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace TamberTranslation {

class TextLanguage;

class TranslationsCollector : public engine::Behaviour {
    ENGINE_TYPE(TranslationsCollector, engine::Behaviour)

    struct TraslationHelperSimilar {
        std::vector<engine::Ref<TextLanguage>> textLanguagesSimilar;
        std::vector<int> indexes;
        std::string text;
    };

    std::vector<engine::Ref<TextLanguage>> textLanguages;
    std::string translationString;
    bool SearchOnlyActiveObjects = true;

    // "0,3)   RU|ENG|CN\n\n\n" per group of identical texts, in order of first appearance.
    void GetTextFromComponents();
};

}  // namespace TamberTranslation
