// The level's car selector: the car chosen in the garage, or the first car there is, is
// spawned at the spawn point and handed to the scene game controller.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/garage/CarSelector.h"
#include "game/garage/CarTuning.h"
#include "game/vehicle/GameController.h"
#include "tests/game/garage/GarageTestWorld.h"

namespace {

// Builds a selector from a list of vehicle pools, lets it run for one frame and checks which car
// it spawned, where it stands and whether the game controller got it as the player's car. The
// choice comes from the preference "PVid", and the look from "Tuning" plus the car's key, so a
// test has to write both before it calls Make. Tests without a controller or without cars check
// the logged message instead.
class Selector : public ::testing::Test {
protected:
    CarSelector* Make(std::vector<VehicleShopPoolSO*> pools, bool withController = true) {
        // One controller serves each selector a test makes, so the table test does not pile up a
        // new one per row. It is created before the selector goes active, so it is already there
        // when the spawned car is to be handed over.
        if (withController && !controller)
            controller =
                engine::GameObject::Create("GameController")->AddComponent<Vexa::GameController>();
        auto* spawn = engine::GameObject::Create("Spawn");
        spawn->transform()->SetPosition({5, 1, -3});
        auto* go = engine::GameObject::Create("Car selector");
        go->SetActive(false);
        auto* selector = go->AddComponent<CarSelector>();
        for (auto* p : pools) selector->vehiclePools.emplace_back(p);
        selector->spawnPoint = spawn->transform();
        go->SetActive(true);
        world.Frames(1);
        return selector;
    }
    // A missing car becomes the text "(none)", so a failed spawn shows up as a readable mismatch
    // instead of a null access.
    static std::string Name(const engine::GameObject* go) { return go ? go->name : "(none)"; }

    garagetest::GarageWorld world;
    Vexa::GameController* controller = nullptr;
};

TEST_F(Selector, SpawnsTheStoredCarOrElseTheFirstCarThereIs) {
    const struct {
        const char* stored;
        bool firstPoolEmpty;
        const char* spawned;
    } cases[] = {{"hatch", false, "hatch"},
                 {"truck", false, "truck"},
                 {"", false, "road"},
                 {"gone", false, "road"},
                 {"gone", true, "truck"}};
    // Stored keys are wiped per row, and an empty one is not written at all, so that row tests a
    // missing preference. "gone" matches no pool: with road and hatch in the first pool it falls
    // back to road, and with the first pool empty the search moves on to truck in the second.
    for (const auto& c : cases) {
        engine::Prefs::DeleteAll();
        if (*c.stored) engine::Prefs::SetString("PVid", c.stored);
        auto* first = c.firstPoolEmpty ? world.Pool({}) : world.Pool({{"road", 0}, {"hatch", 10}});
        CarSelector* selector = Make({first, world.Pool({{"truck", 20}})});
        engine::GameObject* car = selector->SpawnedCar();
        EXPECT_EQ(Name(car), c.spawned) << "stored '" << c.stored << "'";
        if (car) {
            EXPECT_EQ(car->transform()->parent(), selector->transform());
            EXPECT_NEAR((car->transform()->position() - engine::Vec3(5, 1, -3)).Magnitude(), 0,
                        1e-4f);
            ASSERT_NE(controller->PlayerCar1(), nullptr);
            EXPECT_EQ(controller->PlayerCar1()->gameObject(), car) << "handed to the controller";
        }
        // The selector is the parent of its car, so destroying it clears both away before the next
        // row spawns at the same point.
        engine::Object::Destroy(selector->gameObject());
        world.Frames(1);
    }
}

TEST_F(Selector, WithoutACarOrAControllerItSaysSoAndGoesOn) {
    {
        // The inner scope ends this capture before the second one starts, which keeps the messages
        // of the two cases apart.
        engine::LogCapture log;
        CarSelector* selector = Make({world.Pool({})}, false);
        EXPECT_EQ(selector->SpawnedCar(), nullptr);
        EXPECT_TRUE(log.Contains("the vehicle pools hold no car to spawn"));
        engine::Object::Destroy(selector->gameObject());
        world.Frames(1);
    }
    engine::LogCapture log;
    CarSelector* selector = Make({world.Pool({{"road", 0}})}, false);
    EXPECT_EQ(Name(selector->SpawnedCar()), "road") << "spawned, but not handed over";
    EXPECT_TRUE(log.Contains("No Vexa GameController on the scene"));
}

TEST_F(Selector, TheSpawnedCarWearsItsStoredTuning) {
    // A shipped car with its tuning model: wheel set 2, lower rear, blue body, black doors.
    const std::string stored = "2|10|8|-2|0|5|6.0/10/20/90/100|1/0/0/0/100";
    engine::Prefs::SetString("PVid", "hatch");
    engine::Prefs::SetString("Tuninghatch", stored);
    auto pool = std::make_unique<VehicleShopPoolSO>();
    PurchasableVehicle hatch;
    hatch.SaveKey = "hatch";
    hatch.vehicleTemplate = engine::Assets::LoadTemplate("car_hatch");
    pool->Vehicles.push_back(hatch);
    CarSelector* selector = Make({pool.get()});
    ASSERT_NE(selector->SpawnedCar(), nullptr);
    world.Frames(3);  // the colours land a frame after the wheels
    auto* tuning = selector->SpawnedCar()->GetComponent<CarTuning>();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->wheelsID, 2);
    EXPECT_EQ(tuning->rearWheelH, 8);
    // Compared in pieces so the number of decimals written for 6.0 does not matter. The first
    // piece runs up to and including the first point, "2|10|8|-2|0|5|6.", where 2 is the wheel set
    // and 8 the rear wheel value checked above; the two colour entries are then searched for on
    // their own.
    const std::string now = tuning->TuningToString();
    EXPECT_EQ(now.substr(0, now.find('.') + 1), "2|10|8|-2|0|5|6.");
    EXPECT_NE(now.find("0/10/20/90/100"), std::string::npos) << now;
    EXPECT_NE(now.find("1/0/0/0/100"), std::string::npos) << now;
}

}  // namespace
