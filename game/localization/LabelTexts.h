#pragma once
// LabelTexts: the shipped texts of every label of the game in all eleven languages, keyed by
// label id (content/assets/LabelTexts.json). A TextLanguage whose labelId is set takes its
// eleven texts from here, so a new label is one entry in that file and its id on the label.
//
//   {"type": "LabelTexts", "labels": {"menu.play": {"RU": "Играть", "ENG": "Play", ...}}}
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "game/localization/Languages.h"

namespace TamberTranslation {

using LanguageTexts = std::array<std::string, kLanguageCount>;  // in the order of Lang

struct LabelTextTable {
    std::map<std::string, LanguageTexts, std::less<>> byId;
};

class LabelTexts : public engine::Asset {
    ENGINE_TYPE(LabelTexts, engine::Asset)

    LabelTextTable labels;

    // The texts of a label id, or null.
    const LanguageTexts* Find(std::string_view id) const;

    // The shipped table (asset "LabelTexts"); null (logged) when it cannot be loaded.
    static const LabelTexts* Shipped();
};

// The table of a LabelTexts file, for the authoring tool that fills it; false (logged) when the
// file cannot be read or written.
bool LoadLabelTextsFile(const std::filesystem::path& path, LabelTextTable& out);
bool SaveLabelTextsFile(const std::filesystem::path& path, const LabelTextTable& table);

}  // namespace TamberTranslation
