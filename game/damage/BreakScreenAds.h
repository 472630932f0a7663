#pragma once
// The broken-car screen's, the car buttons' and the play zone's use of the ad front, in one
// place: whether there is one, whether an ad covers the game now, the interstitial ping, the
// rewarded repair and its payout binding.
#include <functional>

namespace breakads {

bool HasAdFront();
// An ad covers the game (the front pauses and mutes it until the ad closes).
bool IsInAd();
// Asks for an interstitial (it may show one); nothing without an ad front.
void PingPopAd();
// Shows a rewarded repair ad; false when there is no ad front.
bool ShowRewardedRepair();
// The repair reward pays through `pay` while `owner` is bound.
void BindRepairPayout(const void* owner, std::function<void()> pay);
void UnbindPayout(const void* owner);

}  // namespace breakads
