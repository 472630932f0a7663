#pragma once
// LanguagePickPanel: shows and hides the object that holds the language buttons. (Outside
// the localization namespace, as the scenes name it.)
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LanguagePickPanel : public engine::Behaviour {
    ENGINE_TYPE(LanguagePickPanel, engine::Behaviour)

    engine::Ref<engine::GameObject> langButtonsGO;

    void OnClick_ShowPanel();
    void HidePanel();
};
