/*
 * Groups labels by their exported string and writes one entry per distinct string.
 * GetTextFromComponents makes two passes: the first collects groups with the positions of their
 * labels, the second formats them into translationString, replacing the earlier result.
 */
#include "game/localization/TranslationsCollector.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/localization/TextLanguage.h"

namespace TamberTranslation {

void TranslationsCollector::Reflect(engine::TypeBuilder<TranslationsCollector>& t) {
    t.Field("textLanguages", &TranslationsCollector::textLanguages)
        .Field("SearchOnlyActiveObjects", &TranslationsCollector::SearchOnlyActiveObjects)
        .Method("GetTextFromComponents", &TranslationsCollector::GetTextFromComponents);
}

void TranslationsCollector::GetTextFromComponents() {
    translationString.clear();
    std::vector<TraslationHelperSimilar> groups;
    for (std::size_t i = 0; i < textLanguages.size(); ++i) {
        TextLanguage* language = textLanguages[i].Get();
        // Empty references are skipped but still use up their position, so the printed numbers
        // remain indices into textLanguages.
        if (!language) continue;
        const std::string key = language->GetAllLanguagesStringToFile();
        // A linear search over a vector keeps the groups in order of first appearance.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TraslationHelperSimilar& g) { return g.text == key; });
        if (group == groups.end()) {
            groups.push_back({{}, {}, key});
            // push_back may reallocate the vector and invalidate `group`, so it is taken again
            // from the end.
            group = groups.end() - 1;
        }
        group->indexes.push_back(static_cast<int>(i));
        group->textLanguagesSimilar.emplace_back(language);
    }
    for (const TraslationHelperSimilar& g : groups) {
        std::string indices;
        for (int index : g.indexes) indices += std::to_string(index) + ",";
        // Trims the commas at both ends: indexes 0 and 3 build "0,3,", which becomes "0,3".
        const std::size_t first = indices.find_first_not_of(',');
        indices = first == std::string::npos
                      ? std::string()
                      : indices.substr(first, indices.find_last_not_of(',') - first + 1);
        translationString += indices + ")   " + g.text + "\n\n\n";
    }
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::TranslationsCollector)
