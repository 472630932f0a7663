/*
 * Drives a level button from scene start to click. Awake may turn a scene name into a build index,
 * and Start removes the button when that index is not a scene of the build, then sets up the ad
 * label and the time lock display. A click passes through the gates in a fixed order: time lock,
 * type panel, ad lock, start. The same class serves as a type button once LevelTypeSelectorMenu
 * has given it a level number and a LevelOptions entry.
 */
#include "game/flow/LevelForAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/widgets/Image.h"
#include "game/flow/LevelMenu.h"
#include "game/flow/LevelTypeSelectorMenu.h"
#include "game/flow/SessionManager.h"
#include "game/localization/TextLanguage.h"
#include "game/modes/TimerCustom.h"

void LevelOptions::Reflect(engine::RecordBuilder<LevelOptions>& r) {
    r.Field("setLevelType", &LevelOptions::setLevelType)
        .Field("sprite", &LevelOptions::sprite)
        .Field("color", &LevelOptions::color)
        .Field("labelId", &LevelOptions::labelId);
}

void LevelForAd::Reflect(engine::TypeBuilder<LevelForAd>& t) {
    t.Field("levelNum", &LevelForAd::levelNum)
        .Field("levelName", &LevelForAd::levelName)
        .Field("IsAdLevel", &LevelForAd::IsAdLevel)
        .Field("unlockInHRS", &LevelForAd::unlockInHRS)
        .Field("_timer", &LevelForAd::_timer)
        .Field("_adLabel", &LevelForAd::_adLabel)
        .Field("_levelImage", &LevelForAd::_levelImage)
        .Field("levelOptions", &LevelForAd::levelOptions)
        .Field("levelType", &LevelForAd::levelType)
        .Field("_typeLabel", &LevelForAd::_typeLabel)
        .Method("OnClick_LoadLevel", &LevelForAd::OnClick_LoadLevel)
        .Method("TimerEnded", &LevelForAd::TimerEnded);
}

void LevelForAd::Awake() {
    if (levelName.empty()) return;
    levelNum = engine::SceneManager::BuildIndexOf(levelName);
    if (levelNum < 0) engine::Log::Warning("Level button: '{}' is not in the build", levelName);
}

void LevelForAd::Start() {
    // With 5 scenes in the build, numbers 0 to 4 keep their button, while 5 or a negative number
    // removes it.
    if (levelNum < 0 || levelNum >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    RefreshUI();
    CheckTimer();
}

void LevelForAd::RefreshUI() {
    if (!_adLabel) return;
    // A level that offers types shows no ad label, because a click on it opens the type panel
    // before the ad lock is looked at.
    _adLabel->SetActive(levelOptions.empty() && IsAdLevel &&
                        !engine::Prefs::HasKey(LevelMenu::LevelKey(levelNum)));
}

int LevelForAd::SecondsLocked() const {
    if (unlockInHRS <= 0) return 0;
    // The product is computed in 64 bits, since an int would overflow above 596523 hours. With a 2
    // hour lock and 5000 seconds since the first login, 7200 - 5000 leaves 2200.
    const long long left =
        static_cast<long long>(unlockInHRS) * 3600 - SessionManager::SecsSinceLogin();
    return left > 0 ? static_cast<int>(std::min<long long>(left, INT32_MAX)) : 0;
}

bool LevelForAd::IsTimeAccesable() const {
    return SecondsLocked() <= 0;
}

void LevelForAd::CheckTimer() {
    auto hideTimer = [this] {
        if (_timer) _timer->gameObject()->SetActive(false);
    };
    if (unlockInHRS <= 0) {
        hideTimer();
        return;
    }
    const int left = SecondsLocked();
    if (left <= 0) {
        hideTimer();
        return;
    }
    if (!_timer) return;
    _timer->gameObject()->SetActive(true);
    // The listener is attached before the timer starts, so the end of the countdown finds it in
    // place.
    _timer->onTimerEnded.AddListener([this] { TimerEnded(); }, this);
    _timer->StartTimer(left);
}

// Only hides the display. The lock itself is worked out again from the clock at each click, so it
// does not depend on the timer object.
void LevelForAd::TimerEnded() {
    if (_timer) _timer->gameObject()->SetActive(false);
}

void LevelForAd::SetupAsTypeSelector(const LevelOptions& option) {
    levelType = option.setLevelType;
    if (_levelImage) {
        _levelImage->sprite = option.sprite;
        _levelImage->color = option.color;
    }
    if (_typeLabel && !option.labelId.empty()) {
        _typeLabel->labelId = option.labelId;
        _typeLabel->Awake();  // reads the new label's texts
        _typeLabel->RefreshText();
    }
}

void LevelForAd::OnClick_LoadLevel() {
    if (!IsTimeAccesable()) return;
    if (!levelOptions.empty()) {
        LevelTypeSelectorMenu* types = LevelTypeSelectorMenu::Instance.Get();
        if (!types) {
            engine::Log::Warning("Level {} offers level types but the scene has no type panel",
                                 levelNum);
            return;
        }
        types->ShowTypeSelector(levelOptions, levelNum);
        return;
    }
    LevelMenu* menu = LevelMenu::Instance.Get();
    if (!menu) {
        engine::Log::Warning("Level button {}: the scene has no level menu", levelNum);
        return;
    }
    if (IsAdLevel && !engine::Prefs::HasKey(LevelMenu::LevelKey(levelNum))) {
        menu->PrepareAdLevel(levelNum, levelType);
        return;
    }
    // The type is stored before the level loads, because LevelTypeSelector reads it in Awake of
    // the new scene.
    engine::Prefs::SetInt(LevelMenu::kLevelTypeKey, levelType);
    menu->OnClick_Play(levelNum);
}

ENGINE_REGISTER(LevelForAd)
