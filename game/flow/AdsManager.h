#pragma once
// AdsManager: the game's single front to the advertising network. It asks the network for
// ads, throttles interstitials, remembers what the current rewarded ad pays for and hands the
// payout to the screen that asked, and pauses and mutes the game while an ad covers it. One
// lives for the whole process; copies placed in later scenes remove themselves.
//
// Screens that receive a reward bind themselves (BindPayout at creation, UnbindPayout when
// they go), so this front knows none of them. A reward is paid once per shown rewarded ad,
// to the latest request's target, and never for an ad closed before it earned its reward.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ads {
enum class AdFormat;
}
}  // namespace engine

class AdsManager : public engine::Behaviour {
    ENGINE_TYPE(AdsManager, engine::Behaviour)

public:
    enum class RewardType : int32_t {
        RewardedMap,
        RewardedCar,
        RewardedRepair,
        RewardMoneyOffer,
        Money2000
    };

    // Interstitials through PingPopAd come at most this often (unscaled seconds).
    static constexpr float kPingInterval = 45.0f;
    static constexpr int kMaxMoneyReward = 20000;

    RewardType activeRewardType = RewardType::RewardedMap;
    int MoneyRewardForAd = 2000;
    static inline engine::Action<int> OnAdRewardChanged;
    // The network's answers about the app-open ad (AppOpenAdController listens).
    static inline engine::Action<> OnAppOpenLoaded;
    static inline engine::Action<const std::string&> OnAppOpenFailed;
    bool allowBanner = false;
    engine::Ref<engine::GameObject> cas_banner;
    int bannerDelay = 9999;
    float lastPingTime = 0.0f;
    float lastRVTime = 0.0f;
    float timeScaleWas = 1.0f;
    bool isInAd = false;
    float timePingDelay = 0.0f;  // not consulted
    // Shown for a few seconds when a rewarded ad cannot be had ("no ad right now").
    engine::Ref<engine::GameObject> _noFillNotice;
    float noFillNoticeSeconds = 3.0f;

    // The surviving manager, or null when none exists.
    static AdsManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowRewardedAd(RewardType adType);
    void ShowReward();
    void ShowInterstitial();
    // Shows an interstitial when more than 45 unscaled seconds passed since the last one it
    // showed. The argument is not used.
    void PingPopAd(int backfill);
    void ShowBanner();
    void HideBanner();
    bool BannerShown() const;

    // Network callbacks.
    void OnInited();
    void OnInitFailed(const std::string& str);
    void AdStarted();
    void AdClosed();
    void RewardUser();
    void OnAdFailed(engine::ads::AdFormat format, const std::string& error);

    // Outside configuration: a whole number in [0, 20000] (clamped); anything else, or a
    // number that does not fit 32 bits, changes nothing.
    void SetNewReward(const std::string& newRewadForAd);

    // The car input, time manager, escape key, car switching and vehicle reset ask this
    // before acting; it answers false, so these checks never block.
    static bool IsInAd();

    // The screen `owner` receives the payouts of `type` from now on (the latest binding of a
    // type wins); UnbindPayout drops every binding of `owner`.
    static void BindPayout(RewardType type, const void* owner, std::function<void()> pay);
    static void UnbindPayout(const void* owner);
    static bool HasPayout(RewardType type);

    // Week of the year, week 1 holding 1 January and weeks starting on Sunday.
    static int WeekOfYear(int dayOfYear, int weekDayOfFirstJanuary);
    // Banners are allowed in even weeks of the year.
    static bool BannerAllowedInWeek(int week) { return week % 2 == 0; }

    // What the run report's "ads" section shows.
    struct Stats {
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int appOpenShown = 0;
        int rewardsPaid = 0;
        int failed = 0;
    };
    const Stats& stats() const { return stats_; }
    bool RewardPending() const { return rewardRequested_; }

private:
    void BindNetwork();
    void Pay();
    void ShowNoFillNotice();

    Stats stats_;
    int sectionId_ = -1;
    bool rewardRequested_ = false;  // a rewarded ad was asked for and has not closed or failed
    bool rewardShown_ = false;      // that ad is covering the game
    bool rewardPaid_ = false;       // and it has paid
    float noticeLeft_ = 0.0f;
};

ENGINE_ENUM_NAMES(AdsManager::RewardType, "RewardedMap", "RewardedCar", "RewardedRepair",
                  "RewardMoneyOffer", "Money2000")
