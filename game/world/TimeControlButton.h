#pragma once
// TimeControlButton: the speed and freeze buttons' target; removes itself from a level that
// has no time manager.
#include "engine/core/Component.h"

class TimeControlButton : public engine::Behaviour {
    ENGINE_TYPE(TimeControlButton, engine::Behaviour)

    void Start() override;
    void OnClick_FreezeTimeScale();
    void OnClick_ChangeSpeedTimeScale();
};
