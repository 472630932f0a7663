#pragma once
// LevelMenu: the menu's level picker. It starts levels by build index (after a two-frame
// loading label when it has one), asks the ad front for the rewarded ad of an ad-locked level
// and unlocks and starts that level when the ad pays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class GameObject;
class UIView;
}  // namespace engine

class LevelMenu : public engine::Behaviour {
    ENGINE_TYPE(LevelMenu, engine::Behaviour)

    static constexpr const char* kLevelTypeKey = "LevelTypeSeleted";
    static constexpr const char* kLevelKeyPrefix = "Level";
    // The stored level type that keeps the objects of every type.
    static constexpr int kAllTypes = 10;

    static inline Vexa::SceneInstance<LevelMenu, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _mainContriner;
    engine::Ref<engine::GameObject> _LoadingLabel;
    int adLevelNum = 0;
    // Level type of the button waiting for its ad, stored when the ad pays and the level starts.
    int adLevelType = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowLevelPickerMenu();
    // Starts loading the level once; later calls while it loads, and numbers that are not a
    // scene of the build, are refused with a warning.
    void OnClick_Play(int LevelID);
    void PrepareAdLevel(int levelNum);
    void PrepareAdLevel(int levelNum, int levelType);
    void VerifyAdLevel();

    bool IsLoading() const { return loading_; }
    static std::string LevelKey(int levelNum);

private:
    engine::Routine DelayFramesLevelLoad(int LevelID);
    bool loading_ = false;
    int loadingId_ = -1;
};
