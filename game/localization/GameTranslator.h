#pragma once
// GameTranslator: the authoring tool that gives every label of a list of scene objects a
// TextLanguage and fills the untranslated short texts' Russian from the web translation
// service, many texts per request. Long or multi-line texts go to a list for translating by
// hand; labels marked DoNotTranslate are left alone. Nothing of this runs in play.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace TamberTranslation {

class TextLanguage;

class GameTranslator : public engine::Behaviour {
    ENGINE_TYPE(GameTranslator, engine::Behaviour)

    struct TextTranaltion {
        engine::Ref<TextLanguage> _textLanguage;
        std::string basicText;
    };

    static constexpr char SPLITCHAR = '\'';

    engine::Ref<engine::GameObject> UIHolderObject;
    bool DeleteAllTextLanguages = false;
    std::string LabelText;  // progress, for the tool's own display
    std::vector<TextTranaltion> textTranaltions;
    std::vector<engine::Ref<TextLanguage>> _requireManualTranslation;
    int BatchAmount = 150;
    int MaxTextLength = 100;

    engine::RoutineHandle StartTranslationProcess(std::vector<engine::GameObject*> objects);

    // The batches the texts go out in: [first, end) ranges of textTranaltions, at most
    // BatchAmount texts each and no request longer than the service allows.
    std::vector<std::pair<std::size_t, std::size_t>> PlanBatches() const;
    // The text a batch sends: each text trimmed, joined by SPLITCHAR.
    std::string BatchSource(std::size_t first, std::size_t end) const;

    static std::string FixString(const std::string& piece);
    static std::string FixStringFinal(const std::string& piece);

private:
    engine::Routine TranslationProcess(std::vector<engine::Ref<engine::GameObject>> objects);
    engine::Routine BatchRequest(std::size_t first, std::size_t end);
    engine::Routine SingleRequest(std::size_t index);
    void Collect(engine::GameObject* object);
};

}  // namespace TamberTranslation
