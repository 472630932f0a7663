// Currency assets: each loads its own balance once, changes are written at once, purchases
// and rewards keep the balance sound, and the displays follow the asset.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CurrencyChangeDisplay.h"
#include "game/garage/CurrencyDisplay.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/PriceLabel.h"
#include "game/garage/PurchasableItem.h"
#include "game/services/SaveLoad.h"

namespace {

// Exercises currency assets against the stored preferences and then through the labels that show
// them. Each asset keeps its balance under "Currency" plus its name, loads it on first use and
// writes it back with each accepted change, so tests seed a balance by storing it before the asset
// is first used. A change also updates LastChange and notifies listeners, which is how the
// displays and the pop-up follow along. The fixture clears time, save state and preferences
// beforehand and resets the shared state again afterwards, so no balance leaks from one test into
// the next.
class Currency : public ::testing::Test {
protected:
    Currency() {
        engine::Time::Reset();
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
    }
    ~Currency() override {
        CurrencySO::ResetAll();
        SaveLoad::Reset();
    }
    // A negative stored value, the default, writes no preference, so the asset starts as on a
    // fresh install. Passing 0 does store a balance of zero.
    std::unique_ptr<CurrencySO> Make(const std::string& name, int stored = -1) {
        auto c = std::make_unique<CurrencySO>();
        c->name = name;
        c->Sprite = "icon_" + name;
        if (stored >= 0) engine::Prefs::SetInt("Currency" + name, stored);
        return c;
    }
    // Steps whole frames of dt. The small margin absorbs float rounding in the running sum, which
    // could otherwise add a frame: 0.1 s gives one frame and 2.2 s gives 22.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }
    engine::Runtime rt;
};

TEST_F(Currency, EachAssetLoadsItsOwnBalanceAndKeepsItAcrossChanges) {
    auto money = Make("Money", 100);
    auto gems = Make("Gems", 7);
    money->Init();
    gems->Init();
    EXPECT_EQ(money->Balance, 100);
    EXPECT_EQ(gems->Balance, 7) << "a second currency loads on its own";
    gems->Add(1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrencyGems"), 8);
    EXPECT_EQ(engine::Prefs::GetInt("CurrencyMoney"), 100);

    // Loaded once: a stored value changed behind its back is not read again.
    engine::Prefs::SetInt("CurrencyMoney", 5);
    money->Init();
    EXPECT_EQ(money->Balance, 100);
}

TEST_F(Currency, ChangesBeforeTheFirstUseLoadFirst) {
    auto add = Make("A", 50);
    add->Add(5);
    EXPECT_EQ(add->Balance, 55);
    EXPECT_EQ(engine::Prefs::GetInt("CurrencyA"), 55);
    auto spend = Make("S", 50);
    spend->Spend(20);
    EXPECT_EQ(engine::Prefs::GetInt("CurrencyS"), 30);
}

TEST_F(Currency, PurchaseAtTheBalanceSucceedsAndOneBelowChangesNothing) {
    const struct {
        int balance, price;
        bool bought;
        int after;
    } cases[] = {{300, 300, true, 0}, {299, 300, false, 299}, {10, 0, true, 10}, {0, 1, false, 0}};
    for (const auto& c : cases) {
        // The name is built from both figures, as in "M300_300", so each row has its own
        // preference key and cannot pick up the balance of another.
        auto money =
            Make("M" + std::to_string(c.balance) + "_" + std::to_string(c.price), c.balance);
        money->Init();
        int heard = 0;
        // Counts notifications: one for a purchase that goes through, even at price 0, and none
        // for a refused one.
        money->onValueChange.Add([&] { ++heard; });
        EXPECT_EQ(money->IsSufficiantFunds(c.price), c.bought);
        EXPECT_EQ(money->Purchase(c.price), c.bought) << c.balance << " for " << c.price;
        EXPECT_EQ(money->Balance, c.after);
        EXPECT_EQ(engine::Prefs::GetInt(money->SaveKey()), c.after);
        EXPECT_EQ(heard, c.bought ? 1 : 0);
        EXPECT_EQ(money->LastChange, c.bought ? -c.price : 0);
    }
}

TEST_F(Currency, RewardsBelowOneAndNegativeAmountsAreRefused) {
    auto money = Make("Money", 10);
    money->Init();
    engine::LogCapture log;
    money->IncreaseAddBalance(0);
    money->IncreaseAddBalance(-5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cannot ADD 0"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cannot ADD -5"), 1);
    // Negative amounts are refused with a warning each, which makes the three counted below.
    // Refused rewards are logged as plain information instead and do not add to that count.
    money->Add(-3);
    money->Spend(-3);
    EXPECT_FALSE(money->Purchase(-3));
    EXPECT_EQ(money->Balance, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    money->IncreaseAddBalance(1);
    EXPECT_EQ(money->Balance, 11);
    EXPECT_EQ(money->LastChange, 1);
}

TEST_F(Currency, AddSaturatesAtTheLargestBalance) {
    auto money = Make("Money", INT_MAX - 10);
    // The plain sum would pass INT_MAX by 90, and signed overflow is undefined in C++, so the
    // balance has to stop at the limit. The stored value must match it.
    money->Add(100);
    EXPECT_EQ(money->Balance, INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt("CurrencyMoney"), INT_MAX);
}

TEST_F(Currency, DisplaysFollowTheBalanceAndThePopUpHidesOnRealTime) {
    auto money = Make("Money");
    rt.BeginLoading();  // fields set before the displays wake, as a scene file does
    auto* hud = engine::GameObject::Create("Hud");
    auto* a = engine::GameObject::Create("A", hud->transform())->AddComponent<CurrencyDisplay>();
    a->currency = money.get();
    a->displayImg = a->gameObject()->AddComponent<engine::Image>();
    // The two displays cover both places for the text: a has it on a child object, b on its own.
    // Neither sets displayT by hand, so the label has to be found by the display itself.
    engine::GameObject::Create("Label", a->transform())->AddComponent<engine::Text>();
    auto* b = engine::GameObject::Create("B", hud->transform())->AddComponent<CurrencyDisplay>();
    b->currency = money.get();
    auto* bText = b->gameObject()->AddComponent<engine::Text>();
    auto* pop =
        engine::GameObject::Create("Pop", hud->transform())->AddComponent<CurrencyChangeDisplay>();
    pop->currency = money.get();
    auto* popText = pop->gameObject()->AddComponent<engine::Text>();
    rt.FinishLoading({hud});
    Run(0.1f);

    ASSERT_TRUE(a->displayT);
    EXPECT_EQ(a->displayT->text, "0");
    EXPECT_EQ(a->displayImg->sprite, "icon_Money");
    EXPECT_EQ(pop->transform()->localScale(), engine::Vec3::Zero()) << "a load shows no pop-up";
    EXPECT_TRUE(money->Purchase(0));
    EXPECT_EQ(pop->transform()->localScale(), engine::Vec3::Zero())
        << "a change of 0 shows nothing";

    // Listeners run within the call: texts and pop-up are checked at once, with no frame in
    // between.
    money->IncreaseAddBalance(1);
    EXPECT_EQ(a->displayT->text, "1");
    EXPECT_EQ(bText->text, "1");
    EXPECT_EQ(popText->text, "+1");
    EXPECT_EQ(pop->transform()->localScale(), engine::Vec3::One());

    engine::Time::SetTimeScale(0.0f);
    // Spend does not check the funds as Purchase does, so 1 - 250 leaves -249. With the time scale
    // at 0, only a timer on unscaled time can hide the pop-up during the 2.2 s that follow.
    money->Spend(250);
    EXPECT_EQ(a->displayT->text, "-249");
    EXPECT_EQ(popText->text, "-250");
    Run(2.2f);
    EXPECT_EQ(pop->transform()->localScale(), engine::Vec3::Zero()) << "hidden after 2 real s";
    engine::Time::SetTimeScale(1.0f);

    // A display hidden during a change shows the new balance when it is shown again.
    hud->SetActive(false);
    // From -249, adding 300 gives 51. Both displays are inactive at this moment, so they have to
    // read the balance afresh when they are activated.
    money->Add(300);
    hud->SetActive(true);
    EXPECT_EQ(a->displayT->text, "51");
    EXPECT_EQ(bText->text, "51");
}

TEST_F(Currency, PriceLabelShowsThePriceAndItsCurrency) {
    auto gems = Make("Gems");
    PurchasableItem item;
    item.Price = 1500;
    item.Currency = gems.get();
    auto* go = engine::GameObject::Create("Price");
    auto* label = go->AddComponent<PriceLabel>();
    label->_priceT = go->AddComponent<engine::Text>();
    label->_image =
        engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    label->DisplayPrice(item);
    EXPECT_EQ(label->_priceT->text, "1500");
    EXPECT_EQ(label->_image->sprite, "icon_Gems");

    // Stored only after the label was drawn and without a call to Init, so the purchase itself has
    // to load the balance: 1500 - 1500 leaves 0. The default item below has no currency set and
    // must return false instead of using a null one.
    engine::Prefs::SetInt("CurrencyGems", 1500);
    EXPECT_TRUE(item.Purchase());
    EXPECT_EQ(gems->Balance, 0);
    EXPECT_FALSE(PurchasableItem{}.Purchase()) << "no currency, no purchase";
}

}  // namespace
