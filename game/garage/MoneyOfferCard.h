#pragma once
// MoneyOfferCard: one offer of the money shop: its one or two rewards, its bonus and the ads
// left of its maximum ("2/3"). A click starts the offer's ad; an exhausted offer turns its
// counter red instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MoneyOfferSO;

class MoneyOfferCard : public engine::Behaviour {
    ENGINE_TYPE(MoneyOfferCard, engine::Behaviour)

    engine::Ref<MoneyOfferSO> moneyOfferSO;
    engine::Ref<engine::Text> _benefitT;
    engine::Ref<engine::Text> _reward1T;
    engine::Ref<engine::Image> _reward1Img;
    engine::Ref<engine::Text> _reward2T;
    engine::Ref<engine::Image> _reward2Img;
    engine::Ref<engine::Text> _adsLeftT;
    engine::Color baseTColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);

    void Start() override;
    void LoadMoneyOffer();
    void RefreshPrice();
    void OnClick_Select();
};
