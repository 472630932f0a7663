#pragma once
// LoadingDelayScreen: the fake loading screen of a level. It holds the level paused and
// silent for a few real seconds (fewer on a desktop and later in the session), then lets it
// start, by itself or at the press of its start button. Whenever it goes, it gives back the
// time scale and the sound it held.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LoadingDelayScreen : public engine::Behaviour {
    ENGINE_TYPE(LoadingDelayScreen, engine::Behaviour)

    int waitingTime = 8;
    bool requireBtnPressToStart = false;
    bool muteAndPauseTimeScaleBeforeStart = true;
    engine::Ref<engine::Text> _timeLeftT;
    engine::Ref<engine::GameObject> _startBtn;
    float TSWas = 1.0f;

    void Start() override;
    void OnDestroy() override;
    void TimerEnded();
    void CloseFakeLoading();
    void OnClick_Start() { CloseFakeLoading(); }

    // The seconds counted for a start `sinceStart` real seconds into the game; -1 = none.
    static int SecondsToWait(int waitingTime, bool mobile, float sinceStart);
    bool Holding() const { return holding_; }

private:
    engine::Routine CountDown();
    void Release();
    bool holding_ = false;  // the time scale and the fake-loading mute are ours
    bool closed_ = false;
};
