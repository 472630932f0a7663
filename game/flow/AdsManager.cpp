/*
 * Passes ad requests to the network and turns its callbacks into game state: pause, mute,
 * statistics and reward payouts. Awake claims the single instance, binds the callbacks and then
 * initializes the network; OnDestroy undoes this for the claimed instance only. A rewarded ad goes
 * from request to shown, reward and closed, tracked by three flags that decide whether RewardUser
 * may pay. Payout bindings live in a list outside the object, so screens can bind whether or not a
 * manager exists.
 */
#include "game/flow/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/vehicle/SceneInstance.h"

namespace {

Vexa::SceneInstance<AdsManager, Vexa::InstanceRule::KeepFirst> gInstance;

// The owner pointer is only compared, as the key for UnbindPayout, and is never dereferenced.
struct Payout {
    AdsManager::RewardType type;
    const void* owner;
    std::function<void()> pay;
};
// A function-local static is built on first use, so binding does not depend on the order of static
// initialization.
std::vector<Payout>& Payouts() {
    static std::vector<Payout> list;
    return list;
}

template <class E>
const char* NameOf(E e) {
    const auto& names = engine::EnumNames<E>::names;
    const auto i = static_cast<size_t>(e);
    // A negative value becomes a huge size_t, so it too fails the range check and gives "?".
    return i < names.size() ? names[i] : "?";
}

bool WeekIsEven() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Steps back from today's weekday to that of 1 January. On Wednesday 10 January, tm_wday is 3
    // and tm_yday is 9: -6 % 7 is -6, plus 7 is 1, a Monday. The added 7 is needed because % keeps
    // the sign in C++.
    const int firstJanuary = ((local.tm_wday - local.tm_yday) % 7 + 7) % 7;
    return AdsManager::BannerAllowedInWeek(AdsManager::WeekOfYear(local.tm_yday, firstJanuary));
}

}  // namespace

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Field("activeRewardType", &AdsManager::activeRewardType)
        .Field("cas_banner", &AdsManager::cas_banner)
        .Field("bannerDelay", &AdsManager::bannerDelay)
        .Field("timePingDelay", &AdsManager::timePingDelay)
        .Field("_noFillNotice", &AdsManager::_noFillNotice)
        .Field("noFillNoticeSeconds", &AdsManager::noFillNoticeSeconds)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("PingPopAd", &AdsManager::PingPopAd)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("HideBanner", &AdsManager::HideBanner)
        .Method("SetNewReward", &AdsManager::SetNewReward)
        .ExecutionOrder(-300);
}

AdsManager* AdsManager::Instance() {
    return gInstance.Get();
}

int AdsManager::WeekOfYear(int dayOfYear, int weekDayOfFirstJanuary) {
    // With 1 January on a Monday (1), Saturday the 6th is day 5: 6 / 7 + 1 = week 1. Sunday the
    // 7th is day 6: 7 / 7 + 1 = week 2.
    return (dayOfYear + weekDayOfFirstJanuary) / 7 + 1;
}

void AdsManager::Awake() {
    allowBanner = WeekIsEven();
    engine::Log::Info("allowBanner:{}", allowBanner ? "True" : "False");
    // The claim comes before any registration, so a duplicate leaves the first manager's callbacks
    // and report section alone.
    if (!gInstance.Claim(this)) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (gameObject()->transform()->parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
    if (_noFillNotice) _noFillNotice->SetActive(false);
    if (cas_banner) cas_banner->SetActive(false);
    sectionId_ = engine::RunReport::AddSection("ads", [this](nlohmann::json& out) {
        out["network"] = engine::ads::Ads::Network().Name();
        out["shown"] = {{"interstitial", stats_.interstitialsShown},
                        {"rewarded", stats_.rewardedShown},
                        {"app_open", stats_.appOpenShown}};
        out["rewards_paid"] = stats_.rewardsPaid;
        out["failed"] = stats_.failed;
        out["banner_shown"] = BannerShown();
        out["in_ad"] = isInAd;
    });
    // The callbacks must be in place before Initialize, or its answer could arrive with nobody
    // bound.
    BindNetwork();
    engine::ads::Ads::Network().Initialize();
}

// These lambdas capture this, which is why OnDestroy replaces them with an empty set.
void AdsManager::BindNetwork() {
    using engine::ads::AdFormat;
    engine::ads::AdCallbacks c;
    c.inited = [this] { OnInited(); };
    c.initFailed = [this](const std::string& e) { OnInitFailed(e); };
    c.loaded = [](AdFormat f) {
        if (f == AdFormat::AppOpen) OnAppOpenLoaded.Invoke();
    };
    c.failed = [this](AdFormat f, const std::string& e) {
        if (f == AdFormat::AppOpen) OnAppOpenFailed.Invoke(e);
        OnAdFailed(f, e);
    };
    c.shown = [this](AdFormat f) {
        if (f == AdFormat::Interstitial) ++stats_.interstitialsShown;
        if (f == AdFormat::Rewarded) {
            ++stats_.rewardedShown;
            if (rewardRequested_) rewardShown_ = true;
        }
        if (f == AdFormat::AppOpen) ++stats_.appOpenShown;
        AdStarted();
    };
    // Closing ends the rewarded cycle. A reward callback that comes after it finds no request and
    // pays nothing, so the reward has to arrive before the close.
    c.closed = [this](AdFormat f) {
        if (f == AdFormat::Rewarded) {
            rewardRequested_ = false;
            rewardShown_ = false;
            rewardPaid_ = false;
        }
        AdClosed();
    };
    c.reward = [this] { RewardUser(); };
    engine::ads::Ads::Network().SetCallbacks(std::move(c));
}

void AdsManager::OnDestroy() {
    // A duplicate that failed its claim also gets here and must not unbind the surviving manager.
    if (gInstance.Get() != this) return;
    gInstance.Release(this);
    engine::ads::Ads::Network().SetCallbacks({});
    engine::RunReport::RemoveSection(sectionId_);
    sectionId_ = -1;
    // A manager that goes while an ad covers the game leaves it running and audible.
    if (isInAd) AdClosed();
}

void AdsManager::Update() {
    if (noticeLeft_ <= 0.0f) return;
    // Unscaled time lets the notice run out even while the time scale is 0.
    noticeLeft_ -= engine::Time::unscaledDeltaTime();
    if (noticeLeft_ <= 0.0f && _noFillNotice) _noFillNotice->SetActive(false);
}

void AdsManager::ShowRewardedAd(RewardType adType) {
    lastRVTime = engine::Time::unscaledTime();
    // Set before the pending check on purpose: if RewardedCar is requested and then RewardedRepair
    // while the first ad is on its way, that one ad pays RewardedRepair.
    activeRewardType = adType;
    if (rewardRequested_) {
        // One rewarded ad at a time: the one on its way now pays the latest request.
        engine::Log::Info("Rewarded ad already on its way; it pays {}", NameOf(adType));
        return;
    }
    // The flags are set before the network call, so a callback fired from inside Show already sees
    // this request.
    rewardRequested_ = true;
    rewardShown_ = false;
    rewardPaid_ = false;
    ShowReward();
}

void AdsManager::ShowReward() {
    engine::Log::Info("Called ShowReward");
    engine::ads::Ads::Network().Show(engine::ads::AdFormat::Rewarded);
}

void AdsManager::ShowInterstitial() {
    engine::Log::Info("Called ShowInterstitial");
    engine::ads::Ads::Network().Show(engine::ads::AdFormat::Interstitial);
}

// The time is stamped when the ad is asked for, and only here; direct ShowInterstitial calls
// neither check nor move it. lastPingTime starts at 0, so the first ping passes once the unscaled
// clock is above 45.
void AdsManager::PingPopAd(int) {
    const float now = engine::Time::unscaledTime();
    if (now - lastPingTime <= kPingInterval) return;
    engine::Log::Info("Ping pop ad: ShowAd");
    lastPingTime = now;
    ShowInterstitial();
}

void AdsManager::ShowBanner() {
    // A call in an odd week, or before the clock passes bannerDelay, is dropped and not queued.
    // HideBanner has no such gate.
    if (!allowBanner || !(engine::Time::unscaledTime() > static_cast<float>(bannerDelay))) return;
    if (cas_banner) cas_banner->SetActive(true);
    engine::ads::Ads::Network().SetBannerVisible(true);
}

void AdsManager::HideBanner() {
    if (cas_banner) cas_banner->SetActive(false);
    engine::ads::Ads::Network().SetBannerVisible(false);
}

bool AdsManager::BannerShown() const {
    return engine::ads::Ads::Network().BannerVisible();
}

void AdsManager::OnInited() {
    ShowBanner();
}

void AdsManager::OnInitFailed(const std::string& str) {
    engine::Log::Error("Init error:{}", str);
}

void AdsManager::AdStarted() {
    // A second start without a close must not save the time scale again: it would store the 0 set
    // below, and AdClosed would then restore 0 and leave the game frozen.
    if (isInAd) return;
    isInAd = true;
    GlobalVolumeManager::MuteSoundAd();
    timeScaleWas = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
    engine::Log::Info("AdStarted TimeScaleWas:{}", timeScaleWas);
}

void AdsManager::AdClosed() {
    // Without a matching start, timeScaleWas may be stale, so nothing is restored.
    if (!isInAd) return;
    isInAd = false;
    GlobalVolumeManager::UnMuteSoundAd();
    engine::Time::SetTimeScale(timeScaleWas);
    engine::Log::Info("AdClosed TimeScaleWas:{}", timeScaleWas);
}

void AdsManager::RewardUser() {
    // Only the rewarded ad on screen pays, and only once.
    if (!rewardRequested_ || !rewardShown_ || rewardPaid_) {
        engine::Log::Warning("Reward without a rewarded ad on screen; nothing paid");
        return;
    }
    // Marked before Pay runs, so a reward callback arriving during the payout cannot pay twice.
    rewardPaid_ = true;
    Pay();
}

void AdsManager::Pay() {
    // Works on a copy, so the payout may bind or unbind screens and change the list without
    // destroying the function being run. A type with no binding pays nothing and leaves
    // rewardsPaid as it was.
    std::function<void()> pay;
    for (const Payout& p : Payouts())
        if (p.type == activeRewardType) pay = p.pay;  // the latest binding wins
    if (!pay) {
        if (activeRewardType == RewardType::RewardedMap)
            engine::Log::Error("LevelMenu.Instance == null");
        return;
    }
    ++stats_.rewardsPaid;
    pay();
}

void AdsManager::OnAdFailed(engine::ads::AdFormat format, const std::string& error) {
    using engine::ads::AdFormat;
    ++stats_.failed;
    engine::Log::Warning("{} ad failed: {}", NameOf(format), error);
    if (format != AdFormat::Rewarded) return;
    if (rewardShown_) return;  // a refused second request; the ad on screen goes on
    // Clearing the request lets the next ShowRewardedAd reach the network again.
    rewardRequested_ = false;
    rewardPaid_ = false;
    ShowNoFillNotice();
}

void AdsManager::ShowNoFillNotice() {
    if (!_noFillNotice) return;
    _noFillNotice->SetActive(true);
    // Another failure while the notice is up restarts its full time.
    noticeLeft_ = noFillNoticeSeconds;
}

// Surrounding blanks and one leading plus are stripped first because from_chars accepts neither. "
// +25000 " parses as 25000 and is clamped to 20000, "-5" becomes 0, and "12abc" is rejected
// because parsing stops before the end. Listeners are told of every accepted value, even an
// unchanged one.
void AdsManager::SetNewReward(const std::string& newRewadForAd) {
    std::string_view text = newRewadForAd;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("SetNewReward: '{}' is not a whole number; reward stays {}",
                             newRewadForAd, MoneyRewardForAd);
        return;
    }
    MoneyRewardForAd = std::clamp(value, 0, kMaxMoneyReward);
    OnAdRewardChanged.Invoke(MoneyRewardForAd);
}

bool AdsManager::IsInAd() {
    return false;
}

void AdsManager::BindPayout(RewardType type, const void* owner, std::function<void()> pay) {
    Payouts().push_back({type, owner, std::move(pay)});
}

// Once an owner's bindings are gone, an older binding of the same type by another owner takes
// effect again.
void AdsManager::UnbindPayout(const void* owner) {
    std::erase_if(Payouts(), [owner](const Payout& p) { return p.owner == owner; });
}

bool AdsManager::HasPayout(RewardType type) {
    return std::any_of(Payouts().begin(), Payouts().end(),
                       [type](const Payout& p) { return p.type == type; });
}

ENGINE_REGISTER(AdsManager)
