/*
 * Shows one money offer: its reward rows, its benefit and the ads left. Start remembers the
 * label's normal colour and fills the card from moneyOfferSO. A click either passes the card to
 * MoneyShopScreen or, with no ads left, turns the counter red. RefreshPrice redraws the counter
 * alone and can be called again whenever the count changes.
 */
#include "game/garage/MoneyOfferCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/MoneyOfferSO.h"
#include "game/garage/MoneyShopScreen.h"

void MoneyOfferCard::Reflect(engine::TypeBuilder<MoneyOfferCard>& t) {
    t.Field("moneyOfferSO", &MoneyOfferCard::moneyOfferSO)
        .Field("_benefitT", &MoneyOfferCard::_benefitT)
        .Field("_reward1T", &MoneyOfferCard::_reward1T)
        .Field("_reward1Img", &MoneyOfferCard::_reward1Img)
        .Field("_reward2T", &MoneyOfferCard::_reward2T)
        .Field("_reward2Img", &MoneyOfferCard::_reward2Img)
        .Field("_adsLeftT", &MoneyOfferCard::_adsLeftT)
        .Method("OnClick_Select", &MoneyOfferCard::OnClick_Select);
}

namespace {

// A reward row is the parent object of its amount label.
void ShowRow(const engine::Ref<engine::Text>& amount, const engine::Ref<engine::Image>& icon,
             const MoneyOfferSO::MoneyReward* reward) {
    if (!amount) return;
    engine::Transform* row = amount->transform()->parent();
    engine::GameObject* rowGO = row ? row->gameObject() : amount->gameObject();
    // A null reward hides the whole row, icon included if it sits under the same parent. Without a
    // parent, just the label is switched.
    rowGO->SetActive(reward != nullptr);
    if (!reward) return;
    amount->text = std::to_string(reward->Amount);
    if (icon && reward->CurrencySO) icon->sprite = reward->CurrencySO->Sprite;
}

}  // namespace

void MoneyOfferCard::Start() {
    // Taken before LoadMoneyOffer, since RefreshPrice writes this colour back to the label.
    if (_adsLeftT) baseTColor = _adsLeftT->color;
    if (!moneyOfferSO) {
        engine::Object::Destroy(gameObject());
        return;
    }
    LoadMoneyOffer();
}

void MoneyOfferCard::LoadMoneyOffer() {
    MoneyOfferSO& offer = *moneyOfferSO;
    // A last-ad time ahead of the clock cannot come from the clock's current run, so the count
    // starts over: at time 12 with LastAdTime 300, AdsWatched returns to 0. This comes before
    // RefreshPrice so that the counter shows the reset offer.
    if (engine::Time::time() < offer.offerType.LastAdTime) {
        offer.offerType.AdsWatched = 0;
        offer.offerType.LastAdTime = 0.0f;
    }
    const auto& rewards = offer.MoneyRewards;
    // The list is indexed only at these two sizes; for any other, such as an empty list, both rows
    // get null and are hidden.
    const bool one = rewards.size() == 1, two = rewards.size() == 2;
    ShowRow(_reward1T, _reward1Img, one || two ? &rewards[0] : nullptr);
    ShowRow(_reward2T, _reward2Img, two ? &rewards[1] : nullptr);
    if (_benefitT) {
        _benefitT->gameObject()->SetActive(offer.Benefit != 0);
        if (offer.Benefit != 0) _benefitT->text = std::to_string(offer.Benefit);
    }
    RefreshPrice();
}

void MoneyOfferCard::RefreshPrice() {
    if (!moneyOfferSO || !_adsLeftT) return;
    _adsLeftT->gameObject()->SetActive(true);
    const int left = moneyOfferSO->AdsLeft();
    // Undoes the red of a refused click once ads are available again; at zero the current colour
    // stays.
    if (left > 0) _adsLeftT->color = baseTColor;
    _adsLeftT->text = std::to_string(left) + "/" + std::to_string(moneyOfferSO->offerType.MaxAds);
}

void MoneyOfferCard::OnClick_Select() {
    if (!moneyOfferSO) return;
    if (moneyOfferSO->AdsLeft() <= 0) {
        if (_adsLeftT) _adsLeftT->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    if (MoneyShopScreen::Instance) MoneyShopScreen::Instance->MoneyCardSelected(this);
}

ENGINE_REGISTER(MoneyOfferCard)
