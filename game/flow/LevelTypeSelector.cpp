/*
 * Filters a level's objects by the type stored under LevelMenu's key before the scene loaded. With
 * 2 stored, an object of type 2 stays and one of type 3 is destroyed; with 10 stored, both stay.
 */
#include "game/flow/LevelTypeSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "game/flow/LevelMenu.h"

void LevelTypeSelector::Reflect(engine::TypeBuilder<LevelTypeSelector>& t) {
    t.Field("_activateType", &LevelTypeSelector::_activateType)
        .Field("toActivate", &LevelTypeSelector::toActivate);
}

void LevelTypeSelector::Awake() {
    if (_activateType < 0) return;
    const int stored = engine::Prefs::GetInt(LevelMenu::kLevelTypeKey, 0);
    if (stored == LevelMenu::kAllTypes || stored == _activateType) {
        if (toActivate) toActivate->SetActive(true);
        return;
    }
    engine::Object::Destroy(gameObject());
}

ENGINE_REGISTER(LevelTypeSelector)
