#pragma once
// BusControl: a bus at its stop opens and closes its doors and folds its stop signs out and in.
// The four animators get the trigger "Open" or "Close"; what moves the parts reads them back.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class BusControl : public engine::Behaviour {
    ENGINE_TYPE(BusControl, engine::Behaviour)

public:
    engine::Ref<engine::Animator> Door1;
    engine::Ref<engine::Animator> Door2;
    engine::Ref<engine::Animator> StopSign1;
    engine::Ref<engine::Animator> StopSign3;
    // Playback speed of the four animators, set on them at creation.
    float OpenCloseSpeed = 1.0f;
    bool isOpen = false;

    void Open(bool open);
    void ToggleDoor() { Open(!isOpen); }

    void Awake() override;
};
