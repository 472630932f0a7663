#pragma once
// BusControl: a bus at its stop opens and closes its doors and folds its stop signs out and in.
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
    float OpenCloseSpeed = 1.0f;
    bool isOpen = false;

    void Open(bool open);
    void ToggleDoor() { Open(!isOpen); }
};
