/*
 * Forwards ad requests to the AdsManager instance and treats a missing instance as having no ad
 * front.
 */
#include "game/damage/BreakScreenAds.h"

#include "game/flow/AdsManager.h"

namespace breakads {

bool HasAdFront() {
    return AdsManager::Instance() != nullptr;
}

bool IsInAd() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->isInAd;
}

void PingPopAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->PingPopAd(0);
}

// True means only that the request was passed on; the repair itself is paid later through the
// callback given to BindRepairPayout.
bool ShowRewardedRepair() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    ads->ShowRewardedAd(AdsManager::RewardType::RewardedRepair);
    return true;
}

void BindRepairPayout(const void* owner, std::function<void()> pay) {
    AdsManager::BindPayout(AdsManager::RewardType::RewardedRepair, owner, std::move(pay));
}

void UnbindPayout(const void* owner) {
    AdsManager::UnbindPayout(owner);
}

}  // namespace breakads
