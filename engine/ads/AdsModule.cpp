/*
 * Ticks whichever ad network is current, looked up afresh every late frame.
 */
#include "engine/ads/AdsModule.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Time.h"

namespace engine::ads {

void AdsModule::LateFrame() {
    Ads::Network().Tick(Time::unscaledDeltaTime());
}

}  // namespace engine::ads
