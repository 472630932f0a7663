#include "game/damage/BreakScreenAds.h"

#include "game/flow/AdsManager.h"

namespace breakads {

bool HasAdFront() {
    return false;
}

bool IsInAd() {
    return AdsManager::IsInAd();
}

void PingPopAd() {}

bool ShowRewardedRepair() {
    return false;
}

void BindRepairPayout(const void*, std::function<void()>) {}

void UnbindPayout(const void*) {}

}  // namespace breakads
