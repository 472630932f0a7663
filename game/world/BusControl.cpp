#include "game/world/BusControl.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/Animator.h"

void BusControl::Reflect(engine::TypeBuilder<BusControl>& t) {
    t.Field("Door1", &BusControl::Door1)
        .Field("Door2", &BusControl::Door2)
        .Field("StopSign1", &BusControl::StopSign1)
        .Field("StopSign3", &BusControl::StopSign3)
        .Field("OpenCloseSpeed", &BusControl::OpenCloseSpeed)
        .Method("Open", &BusControl::Open)
        .Method("ToggleDoor", &BusControl::ToggleDoor);
}

void BusControl::Open(bool open) {
    for (engine::Ref<engine::Animator>* a : {&Door1, &Door2, &StopSign1, &StopSign3})
        if (engine::Animator* animator = a->Get()) animator->SetTrigger(open ? "Open" : "Close");
    // The state flips whatever was asked: the animators toggle on each trigger.
    isOpen = !isOpen;
}

ENGINE_REGISTER(BusControl)
