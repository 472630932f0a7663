/*
 * Writes a price as plain digits beside the sprite of its currency. The text and the image are
 * each optional, and without a currency the icon keeps its earlier sprite while the number still
 * changes.
 */
#include "game/garage/PriceLabel.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/PurchasableItem.h"

void PriceLabel::Reflect(engine::TypeBuilder<PriceLabel>& t) {
    t.Field("_priceT", &PriceLabel::_priceT).Field("_image", &PriceLabel::_image);
}

void PriceLabel::DisplayPrice(const PurchasableItem& purchasable) {
    if (_image && purchasable.Currency) _image->sprite = purchasable.Currency->Sprite;
    if (_priceT) _priceT->text = std::to_string(purchasable.Price);
}

ENGINE_REGISTER(PriceLabel)
