#pragma once
// PurchasableVehicle: a car for sale. Its SaveKey is the car's identifier everywhere in the
// garage: ownership is the stored key "PV" + SaveKey (always the empty string), and a car
// with a price of 0 is owned without it.
#include "engine/core/Ref.h"
#include "game/garage/PurchasableItem.h"

namespace engine {
class Template;
}

struct PurchasableVehicle : PurchasableItem {
    engine::Ref<engine::Template> vehicleTemplate;  // carries a CarController and a CarTuning
    bool Owned = false;                             // runtime, filled by Load

    std::string OwnershipKey() const { return "PV" + SaveKey; }
    void Load();
    void Save() const;
    // Pays the price; on success the car is owned for good.
    bool Purchase();

    static void Reflect(engine::RecordBuilder<PurchasableVehicle>& r);
};
