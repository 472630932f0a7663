/*
 * Keeps one process-wide list of the pools, to which each pool adds itself on construction. Loaded
 * prunes that list before handing it out, while Find searches whatever pools its caller passes in.
 */
#include "game/garage/VehicleShopPoolSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

void VehicleShopPoolSO::Reflect(engine::TypeBuilder<VehicleShopPoolSO>& t) {
    t.Field("Sprite", &VehicleShopPoolSO::Sprite)
        .Field("LabelId", &VehicleShopPoolSO::LabelId)
        .Field("Vehicles", &VehicleShopPoolSO::Vehicles);
}

namespace {
std::vector<engine::Ref<VehicleShopPoolSO>>& LoadedList() {
    static std::vector<engine::Ref<VehicleShopPoolSO>> list;
    return list;
}
}  // namespace

VehicleShopPoolSO::VehicleShopPoolSO() {
    LoadedList().emplace_back(this);
}

const std::vector<engine::Ref<VehicleShopPoolSO>>& VehicleShopPoolSO::Loaded() {
    auto& list = LoadedList();
    // Destroyed pools leave null refs behind. They are dropped here, on reading, so the returned
    // reference shows later constructions and prunes too.
    std::erase_if(list, [](const auto& p) { return !p; });
    return list;
}

PurchasableVehicle* VehicleShopPoolSO::Find(
    const std::vector<engine::Ref<VehicleShopPoolSO>>& pools, const std::string& saveKey) {
    for (const auto& pool : pools) {
        if (!pool) continue;
        for (auto& v : pool->Vehicles)
            if (v.SaveKey == saveKey) return &v;
    }
    return nullptr;
}

ENGINE_REGISTER(VehicleShopPoolSO)
