/*
 * Asks the network for an app-open ad and reacts to the answers that AdsManager's static events
 * pass on. LoadAppOpen only starts the load; AdLoaded shows the ad if CallShowAfterLoadHere is
 * set, and a failure is logged.
 */
#include "game/flow/AppOpenAdController.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/flow/AdsManager.h"

void AppOpenAdController::Reflect(engine::TypeBuilder<AppOpenAdController>& t) {
    t.Field("CallShowAfterLoadHere", &AppOpenAdController::CallShowAfterLoadHere)
        .Method("LoadAppOpen", &AppOpenAdController::LoadAppOpen);
}

void AppOpenAdController::Awake() {
    // The static events outlive this component and the lambdas capture this, so each is added with
    // this as owner for OnDestroy to remove.
    AdsManager::OnAppOpenLoaded.Add([this] { AdLoaded(); }, this);
    AdsManager::OnAppOpenFailed.Add([this](const std::string& e) { AdFailedToLoad(e); }, this);
}

void AppOpenAdController::OnDestroy() {
    AdsManager::OnAppOpenLoaded.RemoveOwner(this);
    AdsManager::OnAppOpenFailed.RemoveOwner(this);
}

void AppOpenAdController::LoadAppOpen() {
    engine::ads::Ads::Network().Load(engine::ads::AdFormat::AppOpen);
}

void AppOpenAdController::AdLoaded() {
    if (!CallShowAfterLoadHere) return;
    engine::Log::Error("show appopen ({})", gameObject()->name);
    engine::ads::Ads::Network().Show(engine::ads::AdFormat::AppOpen);
}

void AppOpenAdController::AdFailedToLoad(const std::string& error) {
    engine::Log::Error("{} ({})", error, gameObject()->name);
}

ENGINE_REGISTER(AppOpenAdController)
