/*
 * Charges an item's price to the currency it names and passes on that currency's answer; an item
 * without a currency is logged under its SaveKey and not bought.
 */
#include "game/garage/PurchasableItem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/garage/CurrencySO.h"

void PurchasableItem::Reflect(engine::RecordBuilder<PurchasableItem>& r) {
    r.Field("SaveKey", &PurchasableItem::SaveKey)
        .Field("Price", &PurchasableItem::Price)
        .Field("Currency", &PurchasableItem::Currency);
}

bool PurchasableItem::Purchase() const {
    if (!Currency) {
        engine::Log::Warning("PurchasableItem '{}' has no currency", SaveKey);
        return false;
    }
    return Currency->Purchase(Price);
}
