// The money shop: offer counters, payouts (one per ad, none after closing), the close delay
// in real time, one screen at a time, and cards without an offer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/MoneyOfferCard.h"
#include "game/garage/MoneyOfferSO.h"
#include "game/garage/MoneyShopScreen.h"
#include "tests/game/garage/GarageTestWorld.h"

namespace {

// Works a money shop screen built in code, with the test standing in for the ad service. Most
// tests make an offer with Offer, put it on a one-card screen with Open, then call the card's
// click and the screen's payout by hand and read the balances. Open sets the shared screen pointer
// that WatchAd uses, so it has to run first. The last test goes through ShowScreen instead.
class MoneyShop : public ::testing::Test {
protected:
    MoneyShop() {
        gems = std::make_unique<CurrencySO>();
        gems->name = "Gems";
    }
    // The paused test leaves the global time scale at 0; putting it back here also covers a test
    // that stops early.
    ~MoneyShop() override { engine::Time::SetTimeScale(1.0f); }

    // Each text gets a row object of its own as parent, because the reward tests read whether the
    // row is shown, not the text.
    engine::Text* AddText(engine::GameObject* parent, const char* name) {
        auto* row = engine::GameObject::Create(std::string(name) + " row", parent->transform());
        return engine::GameObject::Create(name, row->transform())->AddComponent<engine::Text>();
    }
    // A screen with one card for `offer`, built in code.
    MoneyOfferCard* Open(MoneyOfferSO* offer) {
        auto* root = engine::GameObject::Create("Money shop");
        screen = root->AddComponent<MoneyShopScreen>();
        auto* cards = engine::GameObject::Create("Cards", root->transform());
        screen->offerCardsParent = cards->transform();
        auto* go = engine::GameObject::Create("Card", cards->transform());
        // The card is added while its object is off, so the offer and the texts are in place
        // before it is switched on and the first frame runs.
        go->SetActive(false);
        auto* card = go->AddComponent<MoneyOfferCard>();
        card->moneyOfferSO = offer;
        card->_reward1T = AddText(go, "Reward 1");
        card->_reward2T = AddText(go, "Reward 2");
        card->_benefitT = AddText(go, "Benefit");
        card->_adsLeftT = AddText(go, "Ads left");
        // Any colour but red will do: the exhausted card must visibly change to red.
        card->_adsLeftT->color = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
        go->SetActive(true);
        world.Frames(1);
        return card;
    }
    std::unique_ptr<MoneyOfferSO> Offer(int maxAds, std::vector<std::pair<CurrencySO*, int>> r) {
        auto offer = std::make_unique<MoneyOfferSO>();
        offer->offerType.MaxAds = maxAds;
        for (auto [c, amount] : r) offer->MoneyRewards.push_back({c, amount});
        return offer;
    }
    // What a paid-out ad does: the card's click, then the payout.
    void WatchAd(MoneyOfferCard* card) {
        // The order matters: a payout with no click before it pays nothing.
        card->OnClick_Select();
        screen->MoneyOfferAdVerified();
    }

    // Members are destroyed in reverse order, so gems is gone before the world's destructor resets
    // the currencies.
    garagetest::GarageWorld world;
    std::unique_ptr<CurrencySO> gems;
    MoneyShopScreen* screen = nullptr;
};

TEST_F(MoneyShop, EachAdPaysBothRewardsAndCountsDownToRed) {
    auto offer = Offer(3, {{world.money.get(), 500}, {gems.get(), 1}});
    offer->Benefit = 10;
    MoneyOfferCard* card = Open(offer.get());
    EXPECT_EQ(card->_adsLeftT->text, "3/3");
    EXPECT_EQ(card->_reward1T->text, "500");
    EXPECT_EQ(card->_reward2T->text, "1");
    EXPECT_TRUE(card->_reward2T->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(card->_benefitT->text, "10");

    WatchAd(card);
    EXPECT_EQ(world.money->Balance, 500);
    EXPECT_EQ(gems->Balance, 1);
    EXPECT_EQ(card->_adsLeftT->text, "2/3");
    WatchAd(card);
    WatchAd(card);
    EXPECT_EQ(card->_adsLeftT->text, "0/3");
    EXPECT_EQ(world.money->Balance, 1500);
    // The fourth click on three ads: the counter is at 0/3, so the payout after it must leave the
    // money at 3 x 500 = 1500.
    card->OnClick_Select();
    EXPECT_EQ(card->_adsLeftT->color, engine::Color(1, 0, 0, 1)) << "exhausted: red, no ad";
    screen->MoneyOfferAdVerified();
    EXPECT_EQ(world.money->Balance, 1500);
}

TEST_F(MoneyShop, OneRewardHidesTheSecondRowAndNoBenefitHidesIt) {
    auto offer = Offer(2, {{world.money.get(), 2000}});
    MoneyOfferCard* card = Open(offer.get());
    EXPECT_TRUE(card->_reward1T->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(card->_reward2T->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(card->_benefitT->gameObject()->activeSelf());
    EXPECT_EQ(card->_adsLeftT->text, "2/2");
}

TEST_F(MoneyShop, APayoutTwiceOrAfterClosingPaysNothing) {
    auto offer = Offer(3, {{world.money.get(), 500}});
    MoneyOfferCard* card = Open(offer.get());
    card->OnClick_Select();
    screen->MoneyOfferAdVerified();
    // No click came in between, so this second payout has no ad to pay for.
    screen->MoneyOfferAdVerified();
    EXPECT_EQ(world.money->Balance, 500) << "one payout per ad";
    EXPECT_EQ(offer->offerType.AdsWatched, 1);

    // This click starts a second ad, and closing drops it; the watched count stays at 1.
    card->OnClick_Select();
    screen->OnClick_Close();
    screen->MoneyOfferAdVerified();
    EXPECT_EQ(world.money->Balance, 500) << "the ad finished after the screen closed";
    EXPECT_EQ(offer->offerType.AdsWatched, 1);
}

TEST_F(MoneyShop, ClosingTakesAFifthOfARealSecondEvenWhilePaused) {
    auto offer = Offer(3, {{world.money.get(), 500}});
    Open(offer.get());
    // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> root = screen->gameObject();
    engine::Time::SetTimeScale(0.0f);
    screen->OnClick_Close();
    EXPECT_FALSE(MoneyShopScreen::Instance) << "closed: a new one may open";
    // At 0.02 s a frame, 5 frames make 0.1 s and the next 6 bring it to 0.22 s, just past the
    // delay.
    world.Frames(5);  // 0.1 s
    EXPECT_TRUE(root);
    world.Frames(6);
    EXPECT_FALSE(root) << "gone after 0.2 s of real time with the game paused";
}

TEST_F(MoneyShop, TheShopOpensOnceAndACardWithoutAnOfferRemovesItself) {
    MoneyShopScreen::ShowScreen();
    MoneyShopScreen::ShowScreen();
    world.Frames(1);
    ASSERT_TRUE(MoneyShopScreen::Instance);
    EXPECT_EQ(engine::FindObjectsOfType<MoneyShopScreen>().size(), 1u);
    EXPECT_EQ(MoneyShopScreen::Instance->moneyOfferCards.size(), 3u);

    auto* go = engine::GameObject::Create("Card", MoneyShopScreen::Instance->transform());
    go->AddComponent<MoneyOfferCard>();  // no offer set
    engine::Ref<engine::GameObject> card = go;
    world.Frames(2);
    EXPECT_FALSE(card);
}

}  // namespace
