/*
 * Runs the money shop pop-up and ties each ad to the card that started it. MoneyCardSelected
 * stores the card in lastSelected and shows the ad; the callback bound in Start runs
 * MoneyOfferAdVerified, which takes that card and pays its offer. Closing gives up the card, the
 * callback and the shared Instance first, and destroys the object after a short delay.
 */
#include "game/garage/MoneyShopScreen.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/ui/views/UIView.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/MoneyOfferCard.h"
#include "game/garage/MoneyOfferSO.h"

void MoneyShopScreen::Reflect(engine::TypeBuilder<MoneyShopScreen>& t) {
    t.Field("offerCardsParent", &MoneyShopScreen::offerCardsParent)
        .Method("OnClick_Close", &MoneyShopScreen::OnClick_Close);
}

void MoneyShopBtn::Reflect(engine::TypeBuilder<MoneyShopBtn>& t) {
    t.Method("OnClick_OpenShop", &MoneyShopBtn::OnClick_OpenShop);
}

void MoneyShopScreen::ShowScreen() {
    if (Instance) return;
    engine::Template* screen = engine::Assets::LoadTemplate(kTemplateName);
    if (!screen) return;  // logged by the loader
    engine::Instantiate(screen);
}

void MoneyShopScreen::Awake() {
    Instance.Claim(this);
}

void MoneyShopScreen::OnDestroy() {
    Instance.Release(this);
    // Needed for a screen that is destroyed without a click on close: the bound callback captures
    // this and must not outlive it.
    garage::UnbindMoneyOfferAd(this);
}

void MoneyShopScreen::Start() {
    moneyOfferCards.clear();
    if (offerCardsParent)
        for (MoneyOfferCard* card :
             offerCardsParent->gameObject()->GetComponentsInChildren<MoneyOfferCard>(true))
            moneyOfferCards.emplace_back(card);
    mainContainer = GetComponentInChildren<engine::UIView>(true);
    garage::BindMoneyOfferAd(this, [this] { MoneyOfferAdVerified(); });
}

void MoneyShopScreen::OnClick_Close() {
    if (closing_) return;
    closing_ = true;
    lastSelected = nullptr;
    garage::UnbindMoneyOfferAd(this);
    // Released here and not only in OnDestroy, so that ShowScreen can spawn a new shop during the
    // 0.2 seconds this one takes to go away.
    Instance.Release(this);
    if (mainContainer) mainContainer->Hide();
    StartCoroutine(DestroyAfterClose());
}

engine::Routine MoneyShopScreen::DestroyAfterClose() {
    co_await engine::WaitForSecondsRealtime{kCloseSeconds};
    engine::Object::Destroy(gameObject());
}

void MoneyShopScreen::MoneyCardSelected(MoneyOfferCard* card) {
    if (closing_ || !card) return;
    lastSelected = card;
    garage::ShowMoneyOfferAd();
}

void MoneyShopScreen::MoneyOfferAdVerified() {
    // One payout per started ad, and none once the screen is closing.
    MoneyOfferCard* card = lastSelected.Get();
    lastSelected = nullptr;
    if (closing_ || !card || !card->moneyOfferSO) {
        engine::Log::Warning("MoneyShopScreen: an offer payout with no offer waiting; ignored");
        return;
    }
    // Claim raises AdsWatched, so the card is refreshed after it and not before.
    card->moneyOfferSO->Claim();
    card->RefreshPrice();
}

ENGINE_REGISTER(MoneyShopScreen)
ENGINE_REGISTER(MoneyShopBtn)
