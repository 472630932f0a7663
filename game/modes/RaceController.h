#pragma once
// RaceController: the race manager of a race level. While one exists, other systems change
// their behaviour (no car changes, resets respawn at the last checkpoint, no unforced
// repairs). `Instance` is set at its creation step and reads null once it is gone.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class RaceController : public engine::Behaviour {
    ENGINE_TYPE(RaceController, engine::Behaviour)

    static inline Vexa::SceneInstance<RaceController, Vexa::InstanceRule::KeepLast> Instance;

    bool isInRace = false;
    bool playerFinished = false;

    bool IsInRace() const { return isInRace; }
    bool HasRaceEnded() const { return !isInRace && playerFinished; }

    // While another screen covers the level: hide the race HUD (the first canvas under the
    // race manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    void Awake() override;

private:
    bool wasVisible = false;
};
