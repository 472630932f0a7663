// The ad front: interstitials at most every 45 s, the banner's rules, time and sound held
// while an ad covers the game, rewards routed to the screen that asked, paid once per shown
// ad, and the reward amount read from outside text.
#include <gtest/gtest.h>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"
#include "game/flow/AdDelayScreen.h"
#include "game/flow/AdsManager.h"
#include "game/flow/StartPopAd.h"
#include "game/services/GlobalVolumeManager.h"
#include "tests/game/flow/AdsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::ads::AdFormat;
using engine::ads::Ads;
using engine::ads::ScriptedAdNetwork;
using Mode = ScriptedAdNetwork::Mode;
using RT = AdsManager::RewardType;

// Each test picks its network and manager through the Make helpers. Their payout bindings and
// listeners are static and outlive a test, so the fixture has to take them out again.
class AdFront : public ::testing::Test {
protected:
    AdsManager* Make(std::unique_ptr<engine::ads::AdNetwork> network) {
        // The network goes in before the manager exists, so whatever the component does on being
        // created or started already meets the test's own network.
        Ads::Use(std::move(network));
        auto* go = engine::GameObject::Create("Ads");
        return go->AddComponent<AdsManager>();
    }
    AdsManager* MakeScripted(Mode mode) { return Make(std::make_unique<ScriptedAdNetwork>(mode)); }
    flowtest::HandNetwork* MakeHand(AdsManager*& ads) {
        auto net = std::make_unique<flowtest::HandNetwork>();
        // The pointer is taken before the move because Ads owns the network from then on. It stays
        // usable while that network is installed, so a test must not install a second one and keep
        // using it.
        auto* raw = net.get();
        ads = Make(std::move(net));
        return raw;
    }
    // The payouts and the listener capture locals of the test body by reference, and those are
    // gone by now. Clearing them here, while world still lives, keeps a later test from calling
    // into dead variables. Only bindings owned by the fixture go, so a test that binds under
    // another owner must unbind that one itself.
    ~AdFront() override {
        AdsManager::UnbindPayout(this);
        AdsManager::OnAdRewardChanged.Clear();
    }
    flowtest::AdsWorld world;
};

TEST_F(AdFront, PingPopAdShowsAnInterstitialAtMostEvery45Seconds) {
    AdsManager* ads = MakeScripted(Mode::Fill);
    world.Run(30.0f);
    ads->PingPopAd(0);  // 30 s after the start: the first 45 s are quiet too
    world.Run(1.0f);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    world.Run(15.0f);  // 46 s
    ads->PingPopAd(0);
    world.Run(30.0f);  // 76 s: 30 s after the last one
    ads->PingPopAd(0);
    world.Run(20.0f);  // 96 s: 50 s after it
    ads->PingPopAd(0);
    world.Run(1.0f);
    // Of the four pings, those at 46 s and 96 s show an ad. The ones at 30 s and 76 s come less
    // than 45 s after the start and after the last ad.
    EXPECT_EQ(ads->stats().interstitialsShown, 2);
    EXPECT_FALSE(ads->isInAd) << "each closed again";
}

TEST_F(AdFront, AnAdHoldsTimeAndSoundAndGivesBackWhatItFound) {
    AdsManager* ads = nullptr;
    flowtest::HandNetwork* net = MakeHand(ads);
    flowtest::LogLines log;
    engine::AudioListener::SetVolume(0.7f);
    // A scale other than 1 is used on purpose: a manager that simply set 1 on closing would pass
    // with normal speed but fails here.
    engine::Time::SetTimeScale(0.5f);  // slow motion
    ads->ShowInterstitial();
    ASSERT_EQ(net->requests.size(), 1u);
    // The hand network has only noted the request so far. Time and sound are held from the moment
    // the ad is reported as shown, not from the asking.
    net->Shown(AdFormat::Interstitial);
    EXPECT_TRUE(ads->isInAd);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(log.Has(LogLevel::Info, "AdStarted TimeScaleWas:0.5"));
    // If this second start saved the state again, it would store the held scale of 0, and the
    // close would leave the game frozen.
    net->Shown(AdFormat::Interstitial);  // a second start while covered is ignored
    EXPECT_EQ(ads->timeScaleWas, 0.5f);
    net->Closed(AdFormat::Interstitial);
    EXPECT_FALSE(ads->isInAd);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the slow motion comes back";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f);
    EXPECT_TRUE(log.Has(LogLevel::Info, "AdClosed TimeScaleWas:0.5"));

    // A close with no ad changes nothing; an ad during a pause leaves the game paused and
    // silent, because the pause still mutes.
    engine::Time::SetTimeScale(1.0f);
    // timeScaleWas still holds 0.5 from the ad before, so a close that restored without checking
    // for an ad would turn the scale of 1 back into 0.5.
    ads->AdClosed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Time::SetTimeScale(0.0f);
    GlobalVolumeManager::MuteSoundPause();
    net->Shown(AdFormat::Interstitial);
    net->Closed(AdFormat::Interstitial);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Lifting the pause mute brings back 0.7, so neither the ad nor its close took the silence for
    // the player's own volume.
    GlobalVolumeManager::UnMuteSoundPause();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f);
}

TEST_F(AdFront, TheBannerWaitsForItsDelayAndAnEvenWeek) {
    auto* bannerView = engine::GameObject::Create("Banner");
    AdsManager* ads = MakeScripted(Mode::Fill);
    ads->cas_banner = bannerView;
    ads->allowBanner = true;
    // Frames of a whole second get past the delay in 100 steps instead of 1000.
    world.Run(100.0f, 1.0f);
    ads->ShowBanner();  // the default delay is 9999 s
    EXPECT_FALSE(ads->BannerShown());
    // 100 s have run by now, so a delay of 50 s is already over and the next call shows the banner
    // at once.
    ads->bannerDelay = 50;
    ads->ShowBanner();
    EXPECT_TRUE(ads->BannerShown());
    EXPECT_TRUE(bannerView->activeSelf());
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerShown());
    EXPECT_FALSE(bannerView->activeSelf());
    ads->allowBanner = false;  // an odd week: never
    ads->ShowBanner();
    EXPECT_FALSE(ads->BannerShown());

    struct Case {
        // Days count from 0 for 1 January; week days run from 0 for Sunday to 6 for Saturday.
        int dayOfYear, firstJanuaryWeekDay, week;
    };
    // Week 1 holds 1 January; a new week starts each Sunday.
    const Case cases[] = {{0, 0, 1}, {6, 0, 1},    {7, 0, 2},    {0, 6, 1},
                          {1, 6, 2}, {364, 0, 53}, {365, 6, 54}, {40, 3, 7}};
    // The expected weeks equal (dayOfYear + firstJanuaryWeekDay) / 7 + 1 in whole numbers. Day 40
    // with 1 January on a Wednesday gives 43 / 7 + 1 = 7. Day 365 of a leap year that starts on a
    // Saturday gives 371 / 7 + 1 = 54, the highest week there is.
    for (const Case& c : cases)
        EXPECT_EQ(AdsManager::WeekOfYear(c.dayOfYear, c.firstJanuaryWeekDay), c.week)
            << "day " << c.dayOfYear << ", 1 January on week day " << c.firstJanuaryWeekDay;
    EXPECT_TRUE(AdsManager::BannerAllowedInWeek(2));
    EXPECT_FALSE(AdsManager::BannerAllowedInWeek(53));
}

TEST_F(AdFront, ARewardGoesOnceToTheLatestScreenBoundForItsType) {
    AdsManager* ads = MakeScripted(Mode::Fill);
    // One counter for each reward type. The casts below rely on the enum running from 0 to 4, with
    // RewardedCar at 1.
    int paid[5] = {};
    for (int t = 0; t < 5; ++t)
        AdsManager::BindPayout(static_cast<RT>(t), this, [&paid, t] { ++paid[t]; });
    int newer = 0;
    int otherOwner = 0;
    // The address of a local serves as a second owner, distinct from the fixture, for a type that
    // is already bound.
    AdsManager::BindPayout(RT::RewardedCar, &otherOwner, [&] { ++newer; });
    for (int t = 0; t < 5; ++t) {
        ads->ShowRewardedAd(static_cast<RT>(t));
        // The second lets this ad show, pay and close before the next request. A request made
        // while another is on its way would replace its type instead of starting an ad of its own.
        world.Run(1.0f);
    }
    EXPECT_EQ(paid[0], 1);
    EXPECT_EQ(paid[1], 0) << "the car screen bound later takes the car reward";
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(paid[2], 1);
    EXPECT_EQ(paid[3], 1);
    EXPECT_EQ(paid[4], 1);
    EXPECT_EQ(ads->stats().rewardedShown, 5);
    EXPECT_EQ(ads->stats().rewardsPaid, 5);
    // The fixture's destructor would leave this binding in place, since its owner is not the
    // fixture, and its callback refers to a local of this test.
    AdsManager::UnbindPayout(&otherOwner);

    // Nobody bound for levels: the level menu is missing.
    AdsManager::UnbindPayout(this);
    flowtest::LogLines log;
    ads->ShowRewardedAd(RT::RewardedMap);
    world.Run(1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelMenu.Instance == null"));
    EXPECT_EQ(ads->stats().rewardsPaid, 5);
}

TEST_F(AdFront, NothingIsPaidTwiceLateOrWithoutAnAd) {
    AdsManager* ads = nullptr;
    flowtest::HandNetwork* net = MakeHand(ads);
    int paid = 0;
    AdsManager::BindPayout(RT::RewardedRepair, this, [&] { ++paid; });

    net->Reward();  // no rewarded ad asked for
    ads->ShowRewardedAd(RT::RewardedRepair);
    net->Reward();  // asked for, not yet on screen
    EXPECT_EQ(paid, 0);
    net->Shown(AdFormat::Rewarded);
    net->Reward();
    // The first Reward has used up what this shown ad may pay, so the repeat must leave the count
    // at 1.
    net->Reward();  // the network repeats itself
    net->Closed(AdFormat::Rewarded);
    EXPECT_EQ(paid, 1);

    ads->ShowRewardedAd(RT::RewardedRepair);
    net->Shown(AdFormat::Rewarded);
    net->Closed(AdFormat::Rewarded);  // closed before its reward
    // Closing ended the claim, so a reward arriving afterwards pays nothing even though this ad
    // was really shown.
    net->Reward();                    // a late reward after the close
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads->isInAd);

    // A second request while one is on its way asks the network once; the ad pays the latest.
    int carPaid = 0;
    AdsManager::BindPayout(RT::RewardedCar, this, [&] { ++carPaid; });
    // Emptied so that the size below counts just the two requests that follow.
    net->requests.clear();
    ads->ShowRewardedAd(RT::RewardedRepair);
    ads->ShowRewardedAd(RT::RewardedCar);
    EXPECT_EQ(net->requests.size(), 1u);
    net->Shown(AdFormat::Rewarded);
    net->Reward();
    net->Closed(AdFormat::Rewarded);
    // The car request came last and took over the ad on its way: the repair count stays at 1 from
    // the first ad, and the car is paid once.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(carPaid, 1);
}

TEST_F(AdFront, WithoutFillTheGameSaysSoAndPaysNothing) {
    auto* notice = engine::GameObject::Create("No ad");
    // Starts hidden, so finding it active later can only come from the failed ad.
    notice->SetActive(false);
    AdsManager* ads = MakeScripted(Mode::NoFill);
    ads->_noFillNotice = notice;
    int paid = 0;
    AdsManager::BindPayout(RT::RewardedMap, this, [&] { ++paid; });
    flowtest::LogLines log;
    world.Run(0.2f);
    EXPECT_FALSE(notice->activeSelf());
    ads->ShowRewardedAd(RT::RewardedMap);
    world.Run(0.2f);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Rewarded ad failed: No fill"));
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads->stats().failed, 1);
    // A request left pending after the failure would make the next click look like a second one
    // for the same ad, and the network would not be asked.
    EXPECT_FALSE(ads->RewardPending()) << "the next click asks again";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The extra 0.2 s keeps the check clear of the exact moment at which the notice goes.
    world.Run(ads->noFillNoticeSeconds + 0.2f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(AdFront, TheRewardAmountFromOutsideTextIsAClampedWholeNumber) {
    AdsManager* ads = MakeScripted(Mode::Fill);
    int heard = -1;
    AdsManager::OnAdRewardChanged.Add([&](int v) { heard = v; });
    struct Case {
        const char* text;
        int stored;
    };
    // The order matters, because text that is refused keeps the amount stored before it. Numbers
    // outside 0 to 20000 are clamped, so 25000 becomes 20000 and -5 becomes 0. Text that is not
    // wholly a number, or does not fit an int, is refused: the run of 300s comes from +300, and
    // the last entry keeps 20000 instead of being clamped to 0.
    const Case cases[] = {{"1500", 1500},   {"25000", 20000},      {"-5", 0},
                          {" 700 ", 700},   {"+300", 300},         {"abc", 300},
                          {"", 300},        {"12abc", 300},        {"1e3", 300},
                          {"1,500", 300},   {"99999999999", 300},  {"0x10", 300},
                          {"20000", 20000}, {"-2147483649", 20000}};
    for (const Case& c : cases) {
        ads->SetNewReward(c.text);
        EXPECT_EQ(ads->MoneyRewardForAd, c.stored) << "'" << c.text << "'";
    }
    EXPECT_EQ(heard, 20000);
}

TEST_F(AdFront, OneManagerLivesOnAcrossScenesAndLaterCopiesGo) {
    AdsManager* first = MakeScripted(Mode::Fill);
    // The Ref turns null when its object is destroyed, whereas the raw pointer would tell nothing
    // about whether the manager outlived the scene change.
    engine::Ref<AdsManager> kept(first);
    world.rt.ResetActiveScene("level", 1);
    world.Run(0.1f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(AdsManager::Instance(), first);
    auto* copy = engine::GameObject::Create("Ads again")->AddComponent<AdsManager>();
    engine::Ref<AdsManager> second(copy);
    world.Run(0.1f);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::Instance(), first);
}

}  // namespace

namespace {

TEST_F(AdFront, ASceneStartPingsOnlyAfterTheGameRanAMinute) {
    AdsManager* ads = MakeScripted(Mode::Fill);
    world.Run(40.0f, 0.5f);
    engine::GameObject::Create("Pop 40 s")->AddComponent<StartPopAd>();
    world.Run(1.0f);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    // This brings the clock to 70 s, past the first minute and past the 45 s between
    // interstitials, so the second ping meets neither limit.
    world.Run(29.0f, 0.5f);  // 70 s
    engine::GameObject::Create("Pop 70 s")->AddComponent<StartPopAd>();
    world.Run(1.0f);
    EXPECT_EQ(ads->stats().interstitialsShown, 1);
}

TEST_F(AdFront, TheCountDownOverlayCountsThreeStepsInRealTimeOnce) {
    MakeScripted(Mode::Fill);
    auto* go = engine::GameObject::Create("Delay");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* label = go->AddComponent<engine::Text>();
    auto* screen = go->AddComponent<AdDelayScreen>();
    screen->countDownT = label;
    screen->_canvas = canvas;
    engine::Time::SetTimeScale(0.0f);  // counts while the game stands still
    // The flag, the canvas and the first label are set within the call itself, as the checks below
    // run before any frame.
    screen->ShowDelay();
    EXPECT_TRUE(AdDelayScreen::IsInCountDown);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(label->text, "3");
    // The checks fall at 0.8, 1.5 and 2.2 s in all, each finding the count one step further, so
    // the three steps together last no more than 2.2 s.
    world.Run(0.8f);
    EXPECT_EQ(label->text, "2");
    // A restart would put the label back to 3, and the check at 1.5 s would not find 1.
    screen->ShowDelay();  // a second start while counting does nothing
    world.Run(0.7f);
    EXPECT_EQ(label->text, "1");
    world.Run(0.7f);
    EXPECT_FALSE(AdDelayScreen::IsInCountDown);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(screen->Counting());
}

}  // namespace
