#pragma once
// A small garage for the shop, selector and money shop tests: the player test world, a Money
// currency,
// stand-in car templates (kinematic, so nothing moves) and shop pools made
// in code.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/VehicleShopPoolSO.h"
#include "game/services/SaveLoad.h"
#include "tests/game/controls/PlayerTestWorld.h"

namespace garagetest {

struct Car {
    std::string key;
    int price;
};

class GarageWorld {
public:
    GarageWorld() {
        engine::Time::Reset();
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
        money = std::make_unique<CurrencySO>();
        money->name = "Money";
    }
    ~GarageWorld() {
        CurrencySO::ResetAll();
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
    }

    // A category whose cars spawn stand-in cars named after their keys.
    VehicleShopPoolSO* Pool(const std::vector<Car>& cars) {
        auto pool = std::make_unique<VehicleShopPoolSO>();
        for (const Car& c : cars) {
            PurchasableVehicle v;
            v.SaveKey = c.key;
            v.Price = c.price;
            v.Currency = money.get();
            v.vehicleTemplate = TemplateFor(c.key);
            pool->Vehicles.push_back(v);
        }
        pools_.push_back(std::move(pool));
        return pools_.back().get();
    }
    engine::Template* TemplateFor(const std::string& key) {
        auto found = templates_.find(key);
        if (found != templates_.end()) return found->second;
        auto t = std::make_unique<engine::Template>();
        t->name = "garage_test_" + key;
        t->SetTree(playertest::CarTree(key));
        auto* added = static_cast<engine::Template*>(engine::Assets::Add(std::move(t)));
        templates_[key] = added;
        return added;
    }
    void Frames(int n, float dt = 0.02f) { player.Frames(n, dt); }

    playertest::World player;  // the runtime, and the player template for level tests
    std::unique_ptr<CurrencySO> money;

private:
    std::vector<std::unique_ptr<VehicleShopPoolSO>> pools_;
    std::map<std::string, engine::Template*> templates_;
};

}  // namespace garagetest
