/*
 * Takes a level request from a button to a scene load. Free levels go straight to OnClick_Play; ad
 * levels are first noted by PrepareAdLevel, and the payout bound in Awake leads through
 * VerifyAdLevel to the same OnClick_Play. The loading_ flag is set there and not cleared again, so
 * one menu object starts at most one load.
 */
#include "game/flow/LevelMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/views/UIView.h"
#include "game/flow/AdsManager.h"

void LevelMenu::Reflect(engine::TypeBuilder<LevelMenu>& t) {
    t.Field("_mainContriner", &LevelMenu::_mainContriner)
        .Field("_LoadingLabel", &LevelMenu::_LoadingLabel)
        .Field("adLevelNum", &LevelMenu::adLevelNum)
        .Method("ShowLevelPickerMenu", &LevelMenu::ShowLevelPickerMenu)
        .Method("OnClick_Play", &LevelMenu::OnClick_Play)
        .Method("VerifyAdLevel", &LevelMenu::VerifyAdLevel);
}

// Level 7 gives "Level7". LevelForAd tests for this same key, so both sides must build it here.
std::string LevelMenu::LevelKey(int levelNum) {
    return kLevelKeyPrefix + std::to_string(levelNum);
}

void LevelMenu::Awake() {
    Instance.Claim(this);
    AdsManager::BindPayout(AdsManager::RewardType::RewardedMap, this, [this] { VerifyAdLevel(); });
    if (_LoadingLabel) _LoadingLabel->SetActive(false);
}

void LevelMenu::Start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void LevelMenu::OnDestroy() {
    Instance.Release(this);
    // The bound callback captures this, so it must not outlive the menu.
    AdsManager::UnbindPayout(this);
}

void LevelMenu::ShowLevelPickerMenu() {
    if (_mainContriner) _mainContriner->Show();
}

void LevelMenu::OnClick_Play(int LevelID) {
    if (loading_) {
        engine::Log::Warning("Level {} is already loading; the click on {} is ignored", loadingId_,
                             LevelID);
        return;
    }
    // Checked before loading_ is set, so a refused number leaves the menu able to start another
    // level.
    if (LevelID < 0 || LevelID >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Log::Warning("Level {} is not a scene of the build; nothing is loaded", LevelID);
        return;
    }
    loading_ = true;
    loadingId_ = LevelID;
    if (!_LoadingLabel) {
        engine::SceneManager::LoadScene(LevelID);
        return;
    }
    _LoadingLabel->SetActive(true);
    StartCoroutine(DelayFramesLevelLoad(LevelID));
}

engine::Routine LevelMenu::DelayFramesLevelLoad(int LevelID) {
    // The two frames give the label that was just switched on time to be drawn before the load
    // begins.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Time::SetTimeScale(1.0f);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    engine::SceneManager::LoadScene(LevelID);
}

void LevelMenu::PrepareAdLevel(int levelNum) {
    // Without a button's type, the last stored one is used, or 0 when none is stored.
    PrepareAdLevel(levelNum, engine::Prefs::GetInt(kLevelTypeKey, 0));
}

void LevelMenu::PrepareAdLevel(int levelNum, int levelType) {
    // Both values are set before the ad is requested, because the payout callback carries no
    // arguments and VerifyAdLevel reads them from here.
    adLevelNum = levelNum;
    adLevelType = levelType;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning("No ad front in this scene; level {} stays locked", levelNum);
        return;
    }
    ads->ShowRewardedAd(AdsManager::RewardType::RewardedMap);
}

void LevelMenu::VerifyAdLevel() {
    // The presence of the key is the unlock. It is written before the start is tried, so the level
    // stays unlocked even when OnClick_Play refuses.
    engine::Prefs::SetString(LevelKey(adLevelNum), "");
    // The level starts with the type of the button that asked for the ad, not whatever an
    // earlier start left stored.
    engine::Prefs::SetInt(kLevelTypeKey, adLevelType);
    engine::Prefs::Save();  // an unlock paid for by watching an ad is never lost
    engine::Log::Info("RewardLoadLevel:{}", adLevelNum);
    OnClick_Play(adLevelNum);
}

ENGINE_REGISTER(LevelMenu)
