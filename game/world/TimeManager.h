#pragma once
// TimeManager: the level's owner of the global time scale. B steps through the slow-motion
// speeds, P freezes and unfreezes, shift + keypad plus runs fast; other parts force a scale.
// The physics step follows the time scale (at 0 there are no physics steps at all), a slow-
// motion look fades in while time is slowed, and listeners hear of every change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class PostProcessVolume;
}

class TimeManager : public engine::Behaviour {
    ENGINE_TYPE(TimeManager, engine::Behaviour)

    // The physics step at time scale 1.
    static constexpr float kBaseFixedStep = 0.013f;
    // At or below this scale time counts as frozen and the physics step is left alone.
    static constexpr float kFrozenScale = 0.02f;
    static constexpr float kFastScale = 2.5f;

    static inline Vexa::SceneInstance<TimeManager, Vexa::InstanceRule::KeepLast> Instance;

    std::vector<float> AvaialableTimeScales{1.0f, 0.6f, 0.3f};
    int curTimeScale = 0;
    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    engine::Action<float> onTimeChanged;
    float TargetTimeScale = 1.0f;

    void Awake() override;
    // A level that goes while slowed or frozen leaves the next scene at normal speed, with
    // the physics step and frame cap that were in force when the level began.
    void OnDestroy() override;
    void Update() override;

    void ForceTimeScaleTo(float newTimeScale);
    void SwitchTimeScale();
    void SwitchFreezeTimeScale();
    void SlowMoTriggerActivate();
    void SlowMoTriggerRevert();
    bool IsInRealtime() const;
    // Applies TargetTimeScale to the clocks, the look and the listeners.
    void RefreshTimeScale();

private:
    // The switches do nothing while the broken-car screen says the car is broken.
    static bool Blocked();
    float ScaleAt(int index) const;

    float startFixedStep_ = kBaseFixedStep;
    float startMaximumDeltaTime_ = 1.0f / 3.0f;
    bool changed_ = false;
};
