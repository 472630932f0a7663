#pragma once
// LanguageBtn: a button that switches to one language (exactly one flag set). It is shown
// only while the build allows its language.
#include <optional>

#include "engine/core/GameObject.h"
#include "game/localization/Languages.h"

namespace TamberTranslation {

class LanguageBtn : public engine::Behaviour {
    ENGINE_TYPE(LanguageBtn, engine::Behaviour)

    bool SetRU = false;
    bool SetENG = false;
    bool SetES = false;
    bool SetDE = false;
    bool SetCN = false;
    bool SetTR = false;
    bool SetJP = false;
    bool SetID = false;
    bool SetFR = false;
    bool SetHI = false;
    bool SetAR = false;

    // The first set flag in table order; nothing when none is set.
    std::optional<Lang> ButtonLanguage() const;
    void OnClick_SetLanguage();

    void Start() override;
};

}  // namespace TamberTranslation
