#pragma once
// PoliceSignals: the light bars and siren of a police car. Flashing alternates a red and a
// blue phase, each lasting a length every car draws for itself, so two cars flash out of step.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Light;
class Material;
class MeshRenderer;
}  // namespace engine

class PoliceSignals : public engine::Behaviour {
    ENGINE_TYPE(PoliceSignals, engine::Behaviour)

    engine::Ref<engine::MeshRenderer> light1, light2;
    engine::Ref<engine::Material> lightsOff, lightsA, lightsB;
    engine::Ref<engine::Light> lightRed, lightBlue;
    engine::Ref<engine::AudioClip> alarmMain;
    engine::Ref<engine::AudioSource> alarmAS;
    bool _fireAtStart = false;
    float lgihtsSwitchDelay = 1.0f;

    // Asked before this component's own first frame, the start waits for that set-up (which
    // would otherwise switch the signals straight off again).
    void StartSpecialSignals();
    void StopSpecialSignals();
    bool IsFlashing() const { return flashing_.IsRunning(); }
    // 0 before the first phase, then 1 (red) or 2 (blue).
    int Phase() const { return phase_; }

    void Start() override;

private:
    engine::Routine Flash();
    engine::RoutineHandle flashing_;
    bool setUp_ = false;
    bool startAsked_ = false;
    int phase_ = 0;
};
