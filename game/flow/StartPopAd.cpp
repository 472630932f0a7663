/*
 * Checks the clock a single time, in Start: a scene starting at 59 seconds pings nothing and does
 * not retry, one at 61 does.
 */
#include "game/flow/StartPopAd.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/flow/AdsManager.h"

void StartPopAd::Reflect(engine::TypeBuilder<StartPopAd>&) {}

void StartPopAd::Start() {
    if (engine::Time::realtimeSinceStartup() > kAfterSeconds && AdsManager::Instance())
        AdsManager::Instance()->PingPopAd(0);
}

ENGINE_REGISTER(StartPopAd)
