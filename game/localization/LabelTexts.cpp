#include "game/localization/LabelTexts.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

// {"label id": {"RU": "...", "ENG": "...", ...}, ...}; an unknown language code or a text
// that is not a string is a warning and the rest is kept.
template <>
struct engine::FieldIO<TamberTranslation::LabelTextTable> {
    static void Read(TamberTranslation::LabelTextTable& v, const json& j, LoadContext& c) {
        if (!j.is_object()) {
            c.Warn("", "expected an object of label ids");
            return;
        }
        for (const auto& [id, texts] : j.items()) {
            if (!texts.is_object()) {
                c.Warn(id, "expected an object of language codes");
                continue;
            }
            TamberTranslation::LanguageTexts& out = v.byId[id];
            for (const auto& [code, text] : texts.items()) {
                const auto lang = TamberTranslation::LanguageOfCode(code);
                if (!lang) {
                    c.Warn(id, "unknown language code " + code);
                } else if (!text.is_string()) {
                    c.Warn(id + "." + code, "expected a string");
                } else {
                    out[static_cast<int>(*lang)] = text.get<std::string>();
                }
            }
        }
    }
    static json Write(const TamberTranslation::LabelTextTable& v, SaveContext&) {
        json out = json::object();
        for (const auto& [id, texts] : v.byId) {
            json entry = json::object();
            for (const auto& l : TamberTranslation::Languages())
                entry[l.code] = texts[static_cast<int>(l.lang)];
            out[id] = std::move(entry);
        }
        return out;
    }
};

namespace TamberTranslation {

void LabelTexts::Reflect(engine::TypeBuilder<LabelTexts>& t) {
    t.Field("labels", &LabelTexts::labels);
}

const LanguageTexts* LabelTexts::Find(std::string_view id) const {
    const auto it = labels.byId.find(id);
    return it == labels.byId.end() ? nullptr : &it->second;
}

const LabelTexts* LabelTexts::Shipped() {
    return engine::Assets::Load<LabelTexts>("LabelTexts");
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::LabelTexts)
