/*
 * Returns a name by the stored language, read afresh on each call. With nothing stored the
 * language counts as "ENG", so the English name is returned and not the Russian one.
 */
#include "game/localization/NameTag.h"

#include "engine/core/Reflect.h"
#include "game/localization/LanguageManager.h"

namespace TamberTranslation {

void NameTag::Reflect(engine::TypeBuilder<NameTag>& t) {
    t.Field("NameRU", &NameTag::NameRU)
        .Field("NameENG", &NameTag::NameENG)
        .Field("NameCN", &NameTag::NameCN);
}

std::string NameTag::GetName() const {
    if (LanguageManager::IsEnglish()) return NameENG;
    if (LanguageManager::IsChinese()) return NameCN;
    return NameRU;
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::NameTag)
