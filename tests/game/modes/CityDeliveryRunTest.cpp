// The shipped city in process: the player's car is set down on the street before each spot
// of the drawn sequence and driven into its parking box; it parks through the bar for each,
// and after the last the done panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/views/UIView.h"
#include "game/modes/DeliveryManager.h"
#include "game/modes/DeliveryPoint.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;

TEST(CityDeliveryRun, TheCarParksInEachSpotOfTheSequenceAndTheDonePanelShows) {
    engine::Runtime rt;
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("city"));
    auto step = [&] { rt.Frame(engine::Time::fixedDeltaTime()); };
    step();
    Vexa::CarController* car = nullptr;
    for (auto* c : engine::FindObjectsOfType<Vexa::CarController>())
        if (c->gameObject()->name == "Car") car = c;
    ASSERT_TRUE(car);
    DeliveryManager* manager = DeliveryManager::Instance.Get();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->deliverySequence.size(), 3u);
    auto* driver = car->gameObject()->AddComponent<vehicletest::VehicleTestDriver>();
    car->SetCarControl(driver);

    for (int served = 0; served < 3; ++served) {
        SCOPED_TRACE(served);
        DeliveryPoint* point = manager->CurrentPoint();
        ASSERT_TRUE(point);
        EXPECT_TRUE(point->gameObject()->activeSelf());
        // Set down 25 m before the spot, on its line, then driven in and stopped.
        const engine::Transform* spot = point->transform();
        const Vec3 start = spot->position() - spot->forward() * 25.0f + Vec3(0, 0.6f, 0);
        car->RB()->SetPosition(start);
        car->RB()->SetRotation(spot->rotation());
        car->RB()->SetVelocity({});
        car->RB()->SetAngularVelocity({});
        car->transform()->SetPositionAndRotation(start, spot->rotation());
        bool delivered = false;
        for (int i = 0; i < 2000 && !delivered; ++i) {
            const Vec3 local = car->transform()->InverseTransformPoint(spot->position());
            const float speed = car->CurrentSpeed();
            const float wanted =
                engine::Mathf::Clamp(std::sqrt(2.0f * 1.5f * std::fmax(0.0f, local.z)), 0.0f, 7.0f);
            driver->horizontal = engine::Mathf::Clamp(
                std::atan2(local.x, std::fmax(local.z, 2.0f)) * engine::Mathf::Rad2Deg / 20.0f,
                -1.0f, 1.0f);
            driver->acceleration = speed < wanted - 0.3f ? 0.6f : 0.0f;
            driver->brakeReverse = speed > wanted + 0.3f || local.z < 0.3f ? 1.0f : 0.0f;
            step();
            delivered = manager->currentDeliveryID > served || manager->deliveryFinished;
        }
        ASSERT_TRUE(delivered) << "car at "
                               << car->transform()->InverseTransformPoint(spot->position()).z
                               << " m from the spot's centre";
        driver->brakeReverse = 1.0f;
        driver->acceleration = 0.0f;
    }
    EXPECT_TRUE(manager->deliveryFinished);
    EXPECT_STREQ(manager->State(), "done");
    for (int i = 0; i < 30; ++i) step();
    EXPECT_TRUE(manager->deliveryDoneContainer->IsShown());
    EXPECT_TRUE(manager->deliveryDoneContainer->gameObject()->activeInHierarchy());
    EXPECT_FALSE(manager->deliveryHUDContainer->IsShown());
}

}  // namespace
