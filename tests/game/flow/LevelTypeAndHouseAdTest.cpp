// Type-bound level objects kept or removed by the stored level type; the house network's
// rewarded card paying once it has run and closing only then; the app-open ad shown as soon
// as it has loaded.
#include <gtest/gtest.h>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "game/flow/AdsManager.h"
#include "game/flow/AppOpenAdController.h"
#include "game/flow/LevelMenu.h"
#include "game/flow/LevelTypeSelector.h"
#include "tests/game/flow/AdsTestSupport.h"

namespace {

using engine::Prefs;

// A table over the stored type and the object's own type. Type 3 stays for a stored 3 and for a
// stored 10, which counts as every type, and goes for 2, 0 or nothing stored. Type 0 stays and is
// switched on with nothing stored. The negative types -1 and -2 stay whatever is stored in their
// rows, but leave the content off.
TEST(LevelTypes, AnObjectOfTypeThreeLivesForThreeAndForAllTypesOnly) {
    struct Case {
        int stored;  // -1: nothing stored
        int activateType;
        bool kept;
        bool switchedOn;
    };
    const Case cases[] = {{3, 3, true, true},   {10, 3, true, true},   {2, 3, false, false},
                          {0, 3, false, false}, {-1, 3, false, false}, {-1, 0, true, true},
                          {7, -2, true, false}, {3, -1, true, false}};
    for (const Case& c : cases) {
        flowtest::AdsWorld world;
        if (c.stored >= 0) Prefs::SetInt(LevelMenu::kLevelTypeKey, c.stored);
        // As a level file has it: the selector first, its content switched off below it.
        auto* go = engine::GameObject::Create("Typed");
        auto* content = engine::GameObject::Create("Content", go->transform());
        content->SetActive(false);
        go->SetActive(false);
        auto* selector = go->AddComponent<LevelTypeSelector>();
        selector->_activateType = c.activateType;
        selector->toActivate = content;
        // The handle tells whether the object was destroyed; the raw pointer could not be asked
        // after that.
        engine::Ref<engine::GameObject> alive(go);
        go->SetActive(true);  // creation runs now, with the fields set
        world.Run(0.1f);
        EXPECT_EQ(static_cast<bool>(alive), c.kept)
            << "stored " << c.stored << ", type " << c.activateType;
        // The content is a child of the object and goes with it, so its state is read just for the
        // rows that stay.
        if (alive) {
            EXPECT_EQ(content->activeSelf(), c.switchedOn) << "stored " << c.stored;
        }
    }
}

// The game runs in steps along the card's 5 s: at 0.2 s it is up without a close button, at 3.2 s
// it is still up and unpaid, at 5.2 s it has paid and can be closed.
TEST(HouseAds, ARewardedCardPaysWhenItHasRunAndClosesOnlyThen) {
    flowtest::AdsWorld world;
    const auto oldRoot = engine::Assets::ContentRoot();
    // The card is built from a template in the content folder, so the shipped content is needed
    // here, and the former root is put back at the end.
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    auto house = std::make_unique<engine::ads::HouseAdNetwork>();
    // Ownership moves to Ads on the next line, so the plain pointer is taken first; it stays valid
    // while Ads keeps this network.
    engine::ads::HouseAdNetwork* net = house.get();
    engine::ads::Ads::Use(std::move(house));
    AdsManager* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    int paid = 0;
    // Its value is not used: the address serves as the key under which the payout is bound and
    // later unbound.
    int owner = 0;
    AdsManager::BindPayout(AdsManager::RewardType::RewardedCar, &owner, [&] { ++paid; });

    ads->ShowRewardedAd(AdsManager::RewardType::RewardedCar);
    world.Run(0.2f);
    engine::ads::HouseAdScreen* screen = net->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(ads->isInAd);
    EXPECT_FALSE(screen->closeButton->activeSelf());
    screen->Close();  // too early: the card stays
    world.Run(3.0f);
    EXPECT_NE(net->screen(), nullptr);
    EXPECT_EQ(paid, 0);
    world.Run(2.0f);  // 5 s: the reward is earned and the close button shows
    EXPECT_EQ(paid, 1);
    // Paying does not take the card down; it waits for the player to close it.
    ASSERT_NE(net->screen(), nullptr);
    EXPECT_TRUE(net->screen()->closeButton->activeSelf());
    net->screen()->Close();
    world.Run(0.2f);
    EXPECT_EQ(net->screen(), nullptr);
    EXPECT_FALSE(ads->isInAd);
    // Closing after the payout must not pay a second time.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->stats().rewardsPaid, 1);
    // The payout refers to the local counter, so the binding must end before the counter does.
    AdsManager::UnbindPayout(&owner);
    engine::Assets::SetContentRoot(oldRoot);
}

// A request that can't be filled is counted as failed and leaves neither the in-ad state nor a
// pending reward behind, which would otherwise hold the game as if an ad were running.
TEST(HouseAds, WithoutItsCardTemplateTheHouseNetworkDoesNotFill) {
    flowtest::AdsWorld world;
    engine::ads::Ads::Use(std::make_unique<engine::ads::HouseAdNetwork>("no_such_card"));
    AdsManager* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    ads->ShowRewardedAd(AdsManager::RewardType::RewardedRepair);
    world.Run(0.2f);
    EXPECT_EQ(ads->stats().failed, 1);
    EXPECT_FALSE(ads->isInAd);
    EXPECT_FALSE(ads->RewardPending());
}

// Loads twice with the same controller. With the flag unset the ad is loaded but not shown; with
// it set the second load leads straight to a showing.
TEST(AppOpenAds, ShownAsSoonAsLoadedWhenAskedTo) {
    flowtest::AdsWorld world;
    engine::ads::Ads::Use(std::make_unique<engine::ads::ScriptedAdNetwork>(
        engine::ads::ScriptedAdNetwork::Mode::Fill));
    AdsManager* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    auto* open = engine::GameObject::Create("App open")->AddComponent<AppOpenAdController>();
    open->LoadAppOpen();
    world.Run(1.0f);
    EXPECT_EQ(ads->stats().appOpenShown, 0) << "loaded only";
    open->CallShowAfterLoadHere = true;
    open->LoadAppOpen();
    world.Run(1.0f);
    EXPECT_EQ(ads->stats().appOpenShown, 1);
    // The ad has also ended within that second, so the in-ad state must have been released.
    EXPECT_FALSE(ads->isInAd);
}

}  // namespace
