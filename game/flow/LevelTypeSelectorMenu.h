#pragma once
// LevelTypeSelectorMenu: the panel of level-type buttons a level with several types opens.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelOptions.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Transform;
class UIView;
}  // namespace engine
class LevelForAd;

class LevelTypeSelectorMenu : public engine::Behaviour {
    ENGINE_TYPE(LevelTypeSelectorMenu, engine::Behaviour)

    static inline Vexa::SceneInstance<LevelTypeSelectorMenu, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _typeContriner;
    engine::Ref<engine::Transform> buttonsParent;
    std::vector<engine::Ref<LevelForAd>> levelsBtns;

    void Awake() override;
    void OnDestroy() override;
    // Button i shows option i for level `lvlNum`; buttons past the options are hidden. Options
    // beyond the number of buttons are left out with a warning.
    void ShowTypeSelector(const std::vector<LevelOptions>& options, int lvlNum);
    void HideTypeSelector();
};
