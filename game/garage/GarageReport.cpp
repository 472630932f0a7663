/*
 * Scans the stored settings once, sorting keys by prefix into owned cars and tuning texts, then
 * adds the free cars, the selection and the spawned car. Owned keys gather in a set, so a car
 * found both in the settings and in a pool is listed once.
 */
#include "game/garage/GarageReport.h"

#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "game/garage/CarSelector.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/VehicleShop.h"
#include "game/garage/VehicleShopPoolSO.h"

namespace garage {

void FillReport(nlohmann::json& out) {
    std::set<std::string> owned;
    out["tuning"] = nlohmann::json::object();
    for (const auto& e : engine::Prefs::Entries()) {
        const std::string& key = e.key;
        // The key's presence alone counts as owned; its value is not read. "PVabc" gives "abc".
        if (key.starts_with("PV") && key != VehicleShop::kSelectedKey) owned.insert(key.substr(2));
        const auto* text = std::get_if<std::string>(&e.value);
        // Save slots share the "Tuning" prefix and are left out, as are values that are not text.
        if (text && key.starts_with("Tuning") && !key.starts_with("TuningSaveSlot"))
            out["tuning"][key.substr(6)] = *text;
    }
    for (const auto& pool : VehicleShopPoolSO::Loaded())
        for (const auto& v : pool->Vehicles)
            if (v.Price == 0 && !v.SaveKey.empty()) owned.insert(v.SaveKey);
    out["owned"] = owned;
    out["selected"] = engine::Prefs::GetString(VehicleShop::kSelectedKey, "");
    // In a level: the car the selector spawned, as it looks now.
    if (CarSelector::Instance && CarSelector::Instance->SpawnedCar()) {
        nlohmann::json car = {{"key", CarSelector::Instance->SpawnedKey()},
                              {"object", CarSelector::Instance->SpawnedCar()->name}};
        garage::DescribeLook(*CarSelector::Instance->SpawnedCar(), car);
        out["level_car"] = car;
    }
}

}  // namespace garage
