/*
 * Turns keys, button calls and trigger volumes into one target scale and applies it in one place.
 * The switches move curTimeScale through AvaialableTimeScales or set TargetTimeScale directly;
 * RefreshTimeScale then passes the target to the engine clock, the physics step, the post-process
 * weight and the listeners. Awake has to come first: it saves the starting clock values and
 * repairs the list that ScaleAt indexes without a check. OnDestroy puts the clocks back if a scale
 * was ever applied.
 */
#include "game/world/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/components/PostProcessVolume.h"
#include "game/damage/CarBreakScreen.h"
#include "game/flow/AdsManager.h"

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
    t.Field("AvaialableTimeScales", &TimeManager::AvaialableTimeScales)
        .Field("postProcessVolume", &TimeManager::postProcessVolume)
        .Field("TargetTimeScale", &TimeManager::TargetTimeScale)
        .Method("ForceTimeScaleTo", &TimeManager::ForceTimeScaleTo)
        .Method("SwitchTimeScale", &TimeManager::SwitchTimeScale)
        .Method("SwitchFreezeTimeScale", &TimeManager::SwitchFreezeTimeScale)
        .ExecutionOrder(-90);
}

void TimeManager::Awake() {
    Instance.Claim(this);
    startFixedStep_ = engine::Time::fixedDeltaTime();
    startMaximumDeltaTime_ = engine::Time::maximumDeltaTime();
    if (AvaialableTimeScales.empty()) {
        engine::Log::Warning("TimeManager: no time scales listed; using 1");
        AvaialableTimeScales = {1.0f};
    }
    for (float& s : AvaialableTimeScales) {
        // A bad entry is replaced, not removed, so the other speeds keep their index.
        if (!std::isfinite(s) || s < 0.0f) {
            engine::Log::Warning("TimeManager: time scale {} is not a number >= 0; using 1", s);
            s = 1.0f;
        }
    }
    // The list has at least one entry by now, so the upper bound is never below 0, as std::clamp
    // requires.
    curTimeScale = std::clamp(curTimeScale, 0, static_cast<int>(AvaialableTimeScales.size()) - 1);
}

void TimeManager::OnDestroy() {
    // A newer manager may have taken over Instance; the clocks are then its business and must not
    // be reset here.
    if (Instance.Get() != this) return;
    Instance.Release(this);
    if (!changed_) return;
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(startFixedStep_);
    engine::Time::SetMaximumDeltaTime(startMaximumDeltaTime_);
}

void TimeManager::Update() {
    if (AdsManager::IsInAd()) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::B)) SwitchTimeScale();
    if (Input::GetKeyDown(KeyCode::P)) SwitchFreezeTimeScale();
    if (Input::GetKeyDown(KeyCode::KeypadPlus) &&
        (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))) {
        // This speed is not taken from the list, so curTimeScale keeps its place and the next B
        // steps on from there.
        TargetTimeScale = kFastScale;
        RefreshTimeScale();
    }
}

bool TimeManager::Blocked() {
    const CarBreakScreen* screen = CarBreakScreen::Instance.Get();
    return screen && screen->IsCarBroken();
}

float TimeManager::ScaleAt(int index) const {
    return AvaialableTimeScales[static_cast<size_t>(index)];
}

void TimeManager::ForceTimeScaleTo(float newTimeScale) {
    // A NaN, infinite or negative scale is refused before it can reach the clocks, and the current
    // scale stays.
    if (!std::isfinite(newTimeScale) || newTimeScale < 0.0f) {
        engine::Log::Warning("TimeManager: refused time scale {}", newTimeScale);
        return;
    }
    TargetTimeScale = newTimeScale;
    RefreshTimeScale();
}

void TimeManager::SwitchTimeScale() {
    if (Blocked()) return;
    // Wraps round: the default list gives 1, 0.6, 0.3 and then 1 again.
    curTimeScale = (curTimeScale + 1) % static_cast<int>(AvaialableTimeScales.size());
    TargetTimeScale = ScaleAt(curTimeScale);
    RefreshTimeScale();
}

void TimeManager::SwitchFreezeTimeScale() {
    if (Blocked()) return;
    // Unfreezing goes back to normal speed, not to the speed before: a freeze at 0.3 ends at 1
    // with the index at 0.
    if (TargetTimeScale < kFrozenScale) {
        TargetTimeScale = 1.0f;
        curTimeScale = 0;
    } else {
        TargetTimeScale = 0.0f;
    }
    RefreshTimeScale();
}

void TimeManager::SlowMoTriggerActivate() {
    if (Blocked()) return;
    // Stops at the slowest entry instead of wrapping, since wrapping would bring back the first
    // speed.
    curTimeScale = std::min(curTimeScale + 1, static_cast<int>(AvaialableTimeScales.size()) - 1);
    TargetTimeScale = ScaleAt(curTimeScale);
    RefreshTimeScale();
}

void TimeManager::SlowMoTriggerRevert() {
    if (Blocked()) return;
    curTimeScale = std::max(curTimeScale - 1, 0);
    TargetTimeScale = ScaleAt(curTimeScale);
    RefreshTimeScale();
}

bool TimeManager::IsInRealtime() const {
    // A freeze from normal speed leaves the index at 0, so the clock has to be asked as well.
    return curTimeScale == 0 && engine::Time::timeScale() != 0.0f;
}

void TimeManager::RefreshTimeScale() {
    // A scale of 0.3 gives weight 0.7; at 1 or faster the weight is 0.
    if (postProcessVolume)
        postProcessVolume->weight = 1.0f - std::min(TargetTimeScale, 1.0f);
    else
        engine::Log::Warning("You can add postProcessVolume for slowmo Effects");
    changed_ = true;
    engine::Time::SetTimeScale(TargetTimeScale);
    // A frozen game takes no physics steps at all; its step stays as it was, so unfreezing
    // carries on with the step in force before the freeze.
    if (TargetTimeScale > kFrozenScale) {
        // At scale 0.6 the step is 0.0078 s and the frame cap below 0.0312 s, so steps per real
        // second stay about the same.
        engine::Time::SetFixedDeltaTime(TargetTimeScale * kBaseFixedStep);
        engine::Time::SetMaximumDeltaTime(4.0f * engine::Time::fixedDeltaTime());
    }
    // Comes last, so listeners find the clocks already changed.
    onTimeChanged.SafeInvoke(TargetTimeScale);
}

ENGINE_REGISTER(TimeManager)
