#pragma once
// The broken-car screen's and the car buttons' use of the ad front, in one place: whether the
// scene has one, the interstitial ping, the rewarded repair and its payout binding.
#include <functional>

namespace breakads {

bool HasAdFront();
bool IsInAd();
// Asks for an interstitial (it may show one); nothing without an ad front.
void PingPopAd();
// Shows a rewarded repair ad; false when there is no ad front.
bool ShowRewardedRepair();
// The repair reward pays through `pay` while `owner` is bound.
void BindRepairPayout(const void* owner, std::function<void()> pay);
void UnbindPayout(const void* owner);

}  // namespace breakads
