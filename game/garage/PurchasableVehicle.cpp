/*
 * Keeps the ownership of a car in the stored preferences: Load derives Owned from the price or the
 * key, and Purchase charges first, then sets Owned and saves it.
 */
#include "game/garage/PurchasableVehicle.h"

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "game/garage/CurrencySO.h"

void PurchasableVehicle::Reflect(engine::RecordBuilder<PurchasableVehicle>& r) {
    using V = PurchasableVehicle;
    // The casts are needed because &V::SaveKey has the type of a PurchasableItem member, while
    // this builder works on PurchasableVehicle.
    r.Field("SaveKey", static_cast<std::string V::*>(&V::SaveKey))
        .Field("Price", static_cast<int V::*>(&V::Price))
        .Field("Currency", static_cast<engine::Ref<CurrencySO> V::*>(&V::Currency))
        .Field("vehicleTemplate", &V::vehicleTemplate);
}

void PurchasableVehicle::Load() {
    Owned = Price == 0 || engine::Prefs::HasKey(OwnershipKey());
}

void PurchasableVehicle::Save() const {
    if (Owned)
        engine::Prefs::SetString(OwnershipKey(), "");
    else
        engine::Prefs::DeleteKey(OwnershipKey());
    engine::Prefs::Save();
}

bool PurchasableVehicle::Purchase() {
    if (!PurchasableItem::Purchase()) return false;
    Owned = true;
    Save();
    return true;
}
