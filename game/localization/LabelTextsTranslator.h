#pragma once
// Fills the empty texts of a label table through the translation service, each from the
// label's English text (Russian for the English one), one request per text, a label at a
// time. Multi-line and long texts are listed for translating by hand instead. For the
// authoring command; it drives the runtime's frames itself until the replies are in.
#include <string>
#include <vector>

#include "game/localization/LabelTexts.h"

namespace engine {
class Runtime;
}

namespace TamberTranslation {

struct LabelFillResult {
    int translated = 0;               // texts filled
    std::vector<std::string> manual;  // label ids left for translating by hand
    std::vector<std::string> failed;  // "id CODE" of texts that stayed empty
};

LabelFillResult FillMissingTexts(LabelTextTable& table, engine::Runtime& runtime,
                                 int maxTextLength = 100);

}  // namespace TamberTranslation
