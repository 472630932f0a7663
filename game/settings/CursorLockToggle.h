#pragma once
// CursorLockToggle: the desktop "Lock cursor" switch (on: the cursor is held during play).
// CursorLockerListener: keeps the player's mouse-look rule in step with that preference.
#include "engine/core/GameObject.h"

class CursorLockToggle : public engine::Behaviour {
    ENGINE_TYPE(CursorLockToggle, engine::Behaviour)

public:
    void SwitchLockState(bool newValue);
};

class CursorLockerListener : public engine::Behaviour {
    ENGINE_TYPE(CursorLockerListener, engine::Behaviour)

public:
    void Start() override { Apply(); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
};
