#pragma once
// AppFocus: the game is silent while the app is in the background.
#include "engine/core/Component.h"

class AppFocus : public engine::Behaviour {
    ENGINE_TYPE(AppFocus, engine::Behaviour)

    void OnApplicationFocus(bool focused) override;
};
