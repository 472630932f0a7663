#include "game/world/BusControl.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/Animator.h"

void BusControl::Reflect(engine::TypeBuilder<BusControl>& t) {
    t.Field("Door1", &BusControl::Door1)
        .Field("Door2", &BusControl::Door2)
        .Field("StopSign1", &BusControl::StopSign1)
        .Field("StopSign3", &BusControl::StopSign3)
        .Field("OpenCloseSpeed", &BusControl::OpenCloseSpeed)
        .Field("isOpen", &BusControl::isOpen)
        .Method("Open", &BusControl::Open)
        .Method("ToggleDoor", &BusControl::ToggleDoor);
}

void BusControl::Awake() {
    // A speed of zero or less would freeze the doors half way (or play them backwards).
    if (!(OpenCloseSpeed > 0.0f)) {
        engine::Log::Warning("BusControl '{}': OpenCloseSpeed {} is not above 0; using 1",
                             gameObject()->name, OpenCloseSpeed);
        OpenCloseSpeed = 1.0f;
    }
    for (engine::Ref<engine::Animator>* a : {&Door1, &Door2, &StopSign1, &StopSign3})
        if (engine::Animator* animator = a->Get()) animator->speed = OpenCloseSpeed;
}

void BusControl::Open(bool open) {
    for (engine::Ref<engine::Animator>* a : {&Door1, &Door2, &StopSign1, &StopSign3})
        if (engine::Animator* animator = a->Get()) animator->SetTrigger(open ? "Open" : "Close");
    // The state follows what was asked: "Open" twice leaves the doors open, so flipping the flag
    // each call would report an open bus as shut.
    isOpen = open;
}

ENGINE_REGISTER(BusControl)
