/*
 * Holds the table of label texts and moves it between JSON and memory. FieldIO turns the "labels"
 * object into a map from label id to an array indexed by Lang; the asset gets it through its
 * reflected field, and LoadLabelTextsFile calls the same reader for a file named by path.
 * TextLanguage looks its texts up with Find, while SaveLabelTextsFile writes a table back in a
 * fixed order.
 */
#include "game/localization/LabelTexts.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

// {"label id": {"RU": "...", "ENG": "...", ...}, ...}; an unknown language code or a text
// that is not a string is a warning and the rest is kept.
template <>
struct engine::FieldIO<TamberTranslation::LabelTextTable> {
    // Merges into the table and does not clear it: for an id already present only the codes listed
    // in the JSON are overwritten. A code that is not listed leaves its text empty in a new entry,
    // which is what FillMissingTexts looks for.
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
            // The entry is made before its codes are read, so an id whose codes are all rejected
            // still exists with eleven empty texts.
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

// The map's transparent comparator (std::less<>) lets a string_view be looked up without building
// a string. The pointer refers into the table and is good only while that entry exists.
const LanguageTexts* LabelTexts::Find(std::string_view id) const {
    const auto it = labels.byId.find(id);
    return it == labels.byId.end() ? nullptr : &it->second;
}

const LabelTexts* LabelTexts::Shipped() {
    return engine::Assets::Load<LabelTexts>("LabelTexts");
}

// On false, out is untouched, because reading into it is the last step. Warnings about single
// entries do not make the result false.
bool LoadLabelTextsFile(const std::filesystem::path& path, LabelTextTable& out) {
    nlohmann::json file;
    if (!engine::Assets::ReadJsonFile(path, file)) return false;
    if (!file.contains("labels")) {
        engine::Log::Error("{} has no \"labels\"", path.string());
        return false;
    }
    engine::LoadContext context;
    context.source = path.string();
    engine::FieldIO<LabelTextTable>::Read(out, file["labels"], context);
    return true;
}

bool SaveLabelTextsFile(const std::filesystem::path& path, const LabelTextTable& table) {
    // Ids in order, languages in table order: a rewritten file differs only where texts do.
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    for (const auto& [id, texts] : table.byId) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // Empty texts are written too, as "", so each id lists all eleven codes and gaps are easy
        // to see in the file.
        for (const LanguageInfo& l : Languages()) entry[l.code] = texts[static_cast<int>(l.lang)];
        labels[id] = std::move(entry);
    }
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    file["type"] = "LabelTexts";
    file["labels"] = std::move(labels);
    // Opening the stream truncates an existing file before the new text is written.
    std::ofstream stream(path);
    stream << file.dump(1) << "\n";
    if (!stream) engine::Log::Error("Could not write {}", path.string());
    return static_cast<bool>(stream);
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::LabelTexts)
