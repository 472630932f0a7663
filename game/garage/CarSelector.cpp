/*
 * Turns the stored car key into a car in the level. Start picks the vehicle through ChosenVehicle
 * and passes it to SpawnPlayerCar, which creates the object, names it, loads its tuning and gives
 * it to the game controller. The order matters, as the controller should receive a car that
 * already has its name and tuning request.
 */
#include "game/garage/CarSelector.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "game/ExecutionOrder.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/VehicleShop.h"
#include "game/garage/VehicleShopPoolSO.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void CarSelector::Reflect(engine::TypeBuilder<CarSelector>& t) {
    t.Field("vehiclePools", &CarSelector::vehiclePools)
        .Field("spawnPoint", &CarSelector::spawnPoint)
        .Field("carName", &CarSelector::carName)
        .ExecutionOrder(Vexa::order::kCarSelection);
}

// The result points into a pool's own list, so it is not the caller's to free. With no match,
// empty pools are skipped: for an empty pool followed by one holding A and B, the answer is A.
const PurchasableVehicle* CarSelector::ChosenVehicle() const {
    const std::string chosen = SaveLoad::GetString(VehicleShop::kSelectedKey, "");
    if (const PurchasableVehicle* v = VehicleShopPoolSO::Find(vehiclePools, chosen)) return v;
    // Never selected, or a car that is no longer sold: the first car there is.
    for (const auto& pool : vehiclePools)
        if (pool && !pool->Vehicles.empty()) return &pool->Vehicles.front();
    return nullptr;
}

void CarSelector::Start() {
    const PurchasableVehicle* vehicle = ChosenVehicle();
    if (!vehicle) {
        engine::Log::Error("CarSelector: the vehicle pools hold no car to spawn");
        return;
    }
    SpawnPlayerCar(*vehicle);
}

engine::GameObject* CarSelector::SpawnPlayerCar(const PurchasableVehicle& vehicle) {
    if (!vehicle.vehicleTemplate) {
        engine::Log::Error("CarSelector: car '{}' has no template", vehicle.SaveKey);
        return nullptr;
    }
    // Without a spawn point the selector's own place is used. The car becomes a child of the
    // selector either way.
    const engine::Transform* at = spawnPoint ? spawnPoint.Get() : transform();
    engine::GameObject* car = engine::Instantiate(vehicle.vehicleTemplate.Get(), at->position(),
                                                  at->rotation(), transform());
    if (!car) return nullptr;
    if (!carName.empty()) car->name = carName;
    // Recorded before the controller is called, so SpawnedCar and SpawnedKey already answer while
    // it takes the car.
    spawned_ = car;
    spawnedKey_ = vehicle.SaveKey;
    garage::LoadTuning(*car, SaveLoad::GetString(VehicleShop::TuningKey(vehicle.SaveKey), ""));
    // A missing controller is logged, but the car stays in the scene and is still returned.
    if (!Vexa::GameController::Instance) {
        engine::Log::Error("No Vexa GameController on the scene");
        return car;
    }
    Vexa::GameController::Instance->SetNewPlayerCar(car->GetComponent<Vexa::CarController>());
    return car;
}

ENGINE_REGISTER(CarSelector)
