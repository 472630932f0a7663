#pragma once
// AppOpenAdController: loads the app-open ad when a scene event asks and shows it as soon as
// it has loaded when told to. The ad front passes the network's answers on.
#include <string>

#include "engine/core/Component.h"

class AppOpenAdController : public engine::Behaviour {
    ENGINE_TYPE(AppOpenAdController, engine::Behaviour)

    bool CallShowAfterLoadHere = false;

    void Awake() override;
    void OnDestroy() override;
    void LoadAppOpen();
    void AdLoaded();
    void AdFailedToLoad(const std::string& error);
};
