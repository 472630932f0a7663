#pragma once
// HideOnPlatform: an object offered only on some platforms; elsewhere it is switched off, or
// shrunk to nothing while staying active.
#include "engine/core/Component.h"

class HideOnPlatform : public engine::Behaviour {
    ENGINE_TYPE(HideOnPlatform, engine::Behaviour)

    bool AvailableInEditor = true;
    bool AvailableOnDesktop = true;
    bool AvailableOnAndroid = true;
    bool AvailableOnIOS = true;
    bool HideWithScale = false;

    void Awake() override;
    bool Allowed() const;
    void Hide();
};
