#pragma once
// CarSelector: in a level, spawns the car chosen in the garage (stored "PVid") with its saved
// tuning and hands it to the scene game controller. While one exists, the controller does not
// search the scene for cars.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

class VehicleShopPoolSO;
struct PurchasableVehicle;

class CarSelector : public engine::Behaviour {
    ENGINE_TYPE(CarSelector, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSelector, Vexa::InstanceRule::KeepLast> Instance;
    std::vector<engine::Ref<VehicleShopPoolSO>> vehiclePools;  // the shop's categories
    engine::Ref<engine::Transform> spawnPoint;                 // where the player's car is placed
    // The spawned car's object name, as a placed car would have (timelines and reports name
    // the player's objects after it); empty keeps the template's own name.
    std::string carName;

    void Awake() override { Instance.Claim(this); }
    void OnDestroy() override { Instance.Release(this); }
    void Start() override;

    // The car stored under "PVid"; the first car of the pools when none matches. Null only
    // when the pools hold no car at all.
    const PurchasableVehicle* ChosenVehicle() const;
    // The spawned car's object, or null.
    engine::GameObject* SpawnPlayerCar(const PurchasableVehicle& vehicle);
    engine::GameObject* SpawnedCar() const { return spawned_.Get(); }
    const std::string& SpawnedKey() const { return spawnedKey_; }

private:
    engine::Ref<engine::GameObject> spawned_;
    std::string spawnedKey_;
};
