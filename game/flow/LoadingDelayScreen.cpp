/*
 * Covers the start of a level with a countdown. Start takes hold of time scale and sound if asked
 * to, CountDown runs in real time, and TimerEnded either closes the screen or offers the start
 * button. Both ways out meet in CloseFakeLoading, and Release hands back what was held.
 */
#include "game/flow/LoadingDelayScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Text.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"

void LoadingDelayScreen::Reflect(engine::TypeBuilder<LoadingDelayScreen>& t) {
    t.Field("waitingTime", &LoadingDelayScreen::waitingTime)
        .Field("requireBtnPressToStart", &LoadingDelayScreen::requireBtnPressToStart)
        .Field("muteAndPauseTimeScaleBeforeStart",
               &LoadingDelayScreen::muteAndPauseTimeScaleBeforeStart)
        .Field("_timeLeftT", &LoadingDelayScreen::_timeLeftT)
        .Field("_startBtn", &LoadingDelayScreen::_startBtn)
        .Method("OnClick_Start", &LoadingDelayScreen::OnClick_Start)
        .Method("CloseFakeLoading", &LoadingDelayScreen::CloseFakeLoading);
}

int LoadingDelayScreen::SecondsToWait(int waitingTime, bool mobile, float sinceStart) {
    // Integer division rounds down. From 8, a mobile device waits 8 s, or 4 s once 30 s have
    // passed; a desktop waits 2 s, then 1 s. Past 60 s the result is -1.
    if (!mobile) waitingTime /= 4;
    if (sinceStart > 30.0f) waitingTime /= 2;
    if (sinceStart > 60.0f) return -1;
    return waitingTime;
}

void LoadingDelayScreen::Start() {
    if (_startBtn) _startBtn->SetActive(false);
    if (muteAndPauseTimeScaleBeforeStart) {
        // The old scale must be read before it is set to zero, as Release restores this value.
        TSWas = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        GlobalVolumeManager::MuteSoundFakeLoading();
        CursorLocker::UnlockCursor();
        holding_ = true;
    }
    waitingTime = SecondsToWait(waitingTime, PlatformDetector::IsMobile(),
                                engine::Time::realtimeSinceStartup());
    // A wait of 0 still goes through CountDown, whose loop then does not run and which calls
    // TimerEnded directly.
    if (waitingTime < 0) {
        TimerEnded();
        return;
    }
    StartCoroutine(CountDown());
}

engine::Routine LoadingDelayScreen::CountDown() {
    for (int i = waitingTime; i >= 1; --i) {
        if (_timeLeftT) _timeLeftT->text = std::to_string(i);
        // Real time is needed because the time scale may be zero while the screen holds the level.
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    TimerEnded();
}

void LoadingDelayScreen::TimerEnded() {
    if (!requireBtnPressToStart) {
        CloseFakeLoading();
        return;
    }
    if (_timeLeftT) {
        if (engine::Transform* parent = _timeLeftT->transform()->parent())
            parent->gameObject()->SetActive(false);
    }
    if (_startBtn) _startBtn->SetActive(true);
    CursorLocker::UnlockCursor();
}

void LoadingDelayScreen::Release() {
    // Closing the screen calls this once directly and again from OnDestroy. The flag makes the
    // second call do nothing, so a time scale set by the level in between is not overwritten.
    if (!holding_) return;
    holding_ = false;
    engine::Time::SetTimeScale(TSWas);
    GlobalVolumeManager::UnMuteSoundFakeLoading();
}

void LoadingDelayScreen::CloseFakeLoading() {
    if (closed_) return;
    closed_ = true;
    Release();
    CursorLocker::LockCursor();
    engine::Object::Destroy(gameObject());
}

void LoadingDelayScreen::OnDestroy() {
    // Removed before play began (the level left early): the game is not left paused and mute.
    Release();
}

ENGINE_REGISTER(LoadingDelayScreen)
