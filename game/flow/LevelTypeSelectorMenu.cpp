/*
 * Reuses a fixed set of LevelForAd buttons as the type choices of whichever level was clicked.
 * Awake collects the buttons, ShowTypeSelector fills them, and a click then runs the button's own
 * OnClick_LoadLevel with the level number and type set here.
 */
#include "game/flow/LevelTypeSelectorMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/views/UIView.h"
#include "game/flow/LevelForAd.h"

void LevelTypeSelectorMenu::Reflect(engine::TypeBuilder<LevelTypeSelectorMenu>& t) {
    t.Field("_typeContriner", &LevelTypeSelectorMenu::_typeContriner)
        .Field("buttonsParent", &LevelTypeSelectorMenu::buttonsParent)
        .Method("HideTypeSelector", &LevelTypeSelectorMenu::HideTypeSelector);
}

void LevelTypeSelectorMenu::Awake() {
    Instance.Claim(this);
    levelsBtns.clear();
    if (!buttonsParent) return;
    // Child order decides which button shows which option. Children without a LevelForAd are
    // skipped and take no index.
    for (int i = 0; i < buttonsParent->childCount(); ++i)
        if (LevelForAd* b = buttonsParent->GetChild(i)->gameObject()->GetComponent<LevelForAd>())
            levelsBtns.emplace_back(b);
}

void LevelTypeSelectorMenu::OnDestroy() {
    Instance.Release(this);
}

void LevelTypeSelectorMenu::ShowTypeSelector(const std::vector<LevelOptions>& options, int lvlNum) {
    if (_typeContriner) _typeContriner->Show();
    if (options.size() > levelsBtns.size())
        engine::Log::Warning(
            "Level {} offers {} types but the panel has {} buttons; the rest "
            "are left out",
            lvlNum, options.size(), levelsBtns.size());
    for (size_t i = 0; i < levelsBtns.size(); ++i) {
        LevelForAd* button = levelsBtns[i].Get();
        if (!button) continue;
        // With 2 options and 4 buttons, buttons 0 and 1 are filled and 2 and 3 are switched off,
        // which also clears away choices from a level shown earlier.
        const bool used = i < options.size();
        button->gameObject()->SetActive(used);
        if (!used) continue;
        button->levelNum = lvlNum;
        button->SetupAsTypeSelector(options[i]);
    }
}

void LevelTypeSelectorMenu::HideTypeSelector() {
    if (_typeContriner) _typeContriner->Hide();
}

ENGINE_REGISTER(LevelTypeSelectorMenu)
