/*
 * Puts the picture for the stored language code on the UI image of the same object. RefreshImage
 * reads the code, picks one of eight sprite names and hands it to ChangeTextTo, which writes it to
 * the component. It runs from OnEnable and again from LanguageManager::RefreshAll after a language
 * change, so the new code must be stored before the refresh.
 */
#include "game/localization/ImageLanguage.h"

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "game/localization/LanguageManager.h"

namespace TamberTranslation {

void ImageLanguage::Reflect(engine::TypeBuilder<ImageLanguage>& t) {
    t.Field("_RU_Sprite", &ImageLanguage::_RU_Sprite)
        .Field("_ENG_Sprite", &ImageLanguage::_ENG_Sprite)
        .Field("_ES_Sprite", &ImageLanguage::_ES_Sprite)
        .Field("_DE_Sprite", &ImageLanguage::_DE_Sprite)
        .Field("_TR_Sprite", &ImageLanguage::_TR_Sprite)
        .Field("_CN_Sprite", &ImageLanguage::_CN_Sprite)
        .Field("_JP_Sprite", &ImageLanguage::_JP_Sprite)
        .Field("_ID_Sprite", &ImageLanguage::_ID_Sprite);
}

void ImageLanguage::RefreshImage() {
    const std::optional<Lang> lang = LanguageOfCode(LanguageManager::GetLanguage());
    // A code outside the table stops here, whereas TextLanguage::RefreshText falls back to English
    // for it.
    if (!lang) return;
    const std::string* sprite = nullptr;
    switch (*lang) {
        case Lang::RU:
            sprite = &_RU_Sprite;
            break;
        case Lang::ENG:
            sprite = &_ENG_Sprite;
            break;
        case Lang::ES:
            sprite = &_ES_Sprite;
            break;
        case Lang::DE:
            sprite = &_DE_Sprite;
            break;
        case Lang::TR:
            sprite = &_TR_Sprite;
            break;
        case Lang::CN:
            sprite = &_CN_Sprite;
            break;
        case Lang::JP:
            sprite = &_JP_Sprite;
            break;
        case Lang::ID:
            sprite = &_ID_Sprite;
            break;
        // The switch has no default label, so compilers that check enum switches can warn here
        // when Lang gains a value.
        case Lang::FR:
        case Lang::HI:
        case Lang::AR:
            return;
    }
    // A language without its picture keeps the one shown rather than going blank.
    if (sprite && !sprite->empty()) ChangeTextTo(*sprite);
}

void ImageLanguage::ChangeTextTo(const std::string& sprite) {
    // An object without an Image is left alone.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::ImageLanguage)
