#pragma once
// MoneyShopScreen: the money shop pop-up, spawned from the template "MoneyOptions - Canvas"
// when a money shop button is pressed and destroyed when closed. Each card's ad pays that
// card's offer once; a payout that arrives after the screen closed, or a second one for the
// same ad, pays nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Transform;
class UIView;
}  // namespace engine

class MoneyOfferCard;

class MoneyShopScreen : public engine::Behaviour {
    ENGINE_TYPE(MoneyShopScreen, engine::Behaviour)

    static constexpr const char* kTemplateName = "MoneyOptions - Canvas";
    static constexpr float kCloseSeconds = 0.2f;  // real time, so a paused game closes it too

    static inline Vexa::SceneInstance<MoneyShopScreen, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::Transform> offerCardsParent;
    std::vector<engine::Ref<MoneyOfferCard>> moneyOfferCards;
    engine::Ref<engine::UIView> mainContainer;
    engine::Ref<MoneyOfferCard> lastSelected;  // the card whose ad is running

    // Spawns the screen unless one is open.
    static void ShowScreen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClick_Close();
    void MoneyCardSelected(MoneyOfferCard* card);
    // The payout of the offer ad started by MoneyCardSelected.
    void MoneyOfferAdVerified();
    bool IsClosing() const { return closing_; }

private:
    engine::Routine DestroyAfterClose();
    bool closing_ = false;
};

// MoneyShopBtn: opens the money shop.
class MoneyShopBtn : public engine::Behaviour {
    ENGINE_TYPE(MoneyShopBtn, engine::Behaviour)
    void OnClick_OpenShop() { MoneyShopScreen::ShowScreen(); }
};
