#pragma once
// VolumeTgl: the player's sound switch. On (the key "MuteS" stored) mutes the game for the
// player's reason; the other mute reasons (ads, pause, focus) are kept apart.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Toggle;
}

class VolumeTgl : public engine::Behaviour {
    ENGINE_TYPE(VolumeTgl, engine::Behaviour)

public:
    static constexpr float kInitDelayS = 1.0f;
    engine::Ref<engine::Toggle> myToggle;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LoadState();
    void SetNewValue(bool on);
    bool IsInitialized() const { return initialized_; }

private:
    engine::Routine InitializeLater();
    void Initialize();
    bool initialized_ = false;
};
