#pragma once
// PurchasableItem: the price record of anything that can be bought (a car, a tuning part).
#include <string>

#include "engine/core/Ref.h"

namespace engine {
template <class S>
class RecordBuilder;
}

class CurrencySO;

struct PurchasableItem {
    // Builds the item's own storage keys (ownership of a car, for example).
    std::string SaveKey;
    int Price = 0;
    engine::Ref<CurrencySO> Currency;

    // Pays the price in its currency; false without a currency or with too little money.
    bool Purchase() const;

    static void Reflect(engine::RecordBuilder<PurchasableItem>& r);
};
