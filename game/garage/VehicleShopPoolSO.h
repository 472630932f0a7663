#pragma once
// VehicleShopPoolSO: one shop category (its icon and its cars, in display order). One more
// asset of this type is the garage pool, whose cars are replaced at run time by the owned
// ones.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/garage/PurchasableVehicle.h"

class VehicleShopPoolSO : public engine::Asset {
    ENGINE_TYPE(VehicleShopPoolSO, engine::Asset)

    std::string Sprite;   // the category's icon
    std::string LabelId;  // the category's name in the label texts (shown on its button)
    std::vector<PurchasableVehicle> Vehicles;

    VehicleShopPoolSO();

    // Every pool made in this process (destroyed ones read null), in creation order.
    static const std::vector<engine::Ref<VehicleShopPoolSO>>& Loaded();

    // The first vehicle with this key in the pools, scanned in order; null when none has it.
    static PurchasableVehicle* Find(const std::vector<engine::Ref<VehicleShopPoolSO>>& pools,
                                    const std::string& saveKey);
};
