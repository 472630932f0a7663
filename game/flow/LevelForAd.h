#pragma once
// LevelForAd: a level button (or a level-type button). A click opens the level unless it is
// still time-locked, opens the type panel when the level offers types, asks for a rewarded ad
// when the level is ad-locked, and otherwise stores its level type and starts the level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelOptions.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace TamberTranslation {
class TextLanguage;
}
class TimerCustom;

class LevelForAd : public engine::Behaviour {
    ENGINE_TYPE(LevelForAd, engine::Behaviour)

    int levelNum = 0;
    // The level's scene by name; when set it decides levelNum, so the button survives scenes
    // being added to the build before it.
    std::string levelName;
    bool IsAdLevel = false;
    int unlockInHRS = 0;
    engine::Ref<TimerCustom> _timer;
    engine::Ref<engine::GameObject> _adLabel;
    engine::Ref<engine::Image> _levelImage;
    std::vector<LevelOptions> levelOptions;
    int levelType = 0;
    // The type's name on a type button.
    engine::Ref<TamberTranslation::TextLanguage> _typeLabel;

    void Awake() override;
    void Start() override;

    void RefreshUI();
    void CheckTimer();
    void TimerEnded();
    bool IsTimeAccesable() const;
    // Seconds until the time lock opens; 0 when open.
    int SecondsLocked() const;
    void SetupAsTypeSelector(const LevelOptions& option);
    void OnClick_LoadLevel();
};
