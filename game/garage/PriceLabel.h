#pragma once
// PriceLabel: shows a price and its currency's icon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

struct PurchasableItem;

class PriceLabel : public engine::Behaviour {
    ENGINE_TYPE(PriceLabel, engine::Behaviour)

    engine::Ref<engine::Text> _priceT;
    engine::Ref<engine::Image> _image;

    void DisplayPrice(const PurchasableItem& purchasable);
};
