#pragma once
// ImageLanguage: a picture with a version per language (eight of the eleven have one). When
// enabled it puts the current language's picture on the UI image of its object; French, Hindi,
// Arabic and codes outside the table keep the picture as it is.
#include <string>

#include "engine/core/GameObject.h"

namespace TamberTranslation {

class ImageLanguage : public engine::Behaviour {
    ENGINE_TYPE(ImageLanguage, engine::Behaviour)

    // Sprite names, as the UI image takes them.
    std::string _RU_Sprite;
    std::string _ENG_Sprite;
    std::string _ES_Sprite;
    std::string _DE_Sprite;
    std::string _TR_Sprite;
    std::string _CN_Sprite;
    std::string _JP_Sprite;
    std::string _ID_Sprite;

    void RefreshImage();
    void ChangeTextTo(const std::string& sprite);

    void OnEnable() override { RefreshImage(); }
};

}  // namespace TamberTranslation
