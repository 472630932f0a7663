// A car hitching, pulling in, towing and releasing a trailer.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;
using Vexa::TrailerController;

// The car's mask and the connector's layer are both made from this number; if they differ, the
// connector is outside the mask.
constexpr int kConnectorLayer = 12;

// Parks a two-wheeled trailer behind the spawned car with nothing hitched. The connectors are
// placed so that there is a gap to close: 2.35 behind the car's origin, and 2.05 ahead of the
// trailer's.
class TrailerHitchTest : public DrivingRig {
protected:
    void SetUp() override {
        ASSERT_NE(SpawnCar(), nullptr);
        auto* hitch = engine::GameObject::Create("Hitch", car->transform());
        hitch->transform()->SetLocalPosition({0, 0.45f, -2.35f});
        car->TrailerConnectorPosition = hitch->transform();
        car->TrailerConnectorMask = engine::LayerMask(1 << kConnectorLayer);
        carLights = car->gameObject()->AddComponent<Vexa::CarLighting>();

        // Lives until the end of SetUp, so the half second of settling below is captured as well.
        engine::LogCapture quiet;  // a bare test trailer has no views and no leg
        // The trailer is put together between BeginLoading and FinishLoading, so its wheels,
        // connector and support positions are all set when loading completes.
        rt.BeginLoading();
        auto* root = engine::GameObject::Create("Trailer");
        root->transform()->SetPosition({0, 0, -5.2f});
        root->AddComponent<engine::Rigidbody>()->SetMass(300.0f);
        auto* box = engine::GameObject::Create("Box", root->transform());
        box->transform()->SetLocalPosition({0, 0.8f, 0});
        box->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 0.6f, 2.4f});
        trailerLights = root->AddComponent<Vexa::CarLighting>();
        trailer = root->AddComponent<TrailerController>();
        auto* connector = engine::GameObject::Create("Connector", root->transform());
        // At the same height as the car's hitch, 0.45. In the world it starts at z = -5.2 + 2.05 =
        // -3.15.
        connector->transform()->SetLocalPosition({0, 0.45f, 2.05f});
        connector->SetLayer(kConnectorLayer);
        connectorTrigger = connector->AddComponent<engine::BoxCollider>();
        connectorTrigger->SetIsTrigger(true);
        connectorTrigger->SetSize({0.4f, 0.4f, 0.4f});
        trailer->TrailerConnectorPosition = connector->transform();
        trailer->ConnectedSupportPosition = {0, 0.5f, 1.8f};
        trailer->DisconnectedSupportPosition = {0, 0.1f, 1.8f};
        for (float x : {-0.8f, 0.8f}) {
            auto* wheelGo = engine::GameObject::Create("Wheel", root->transform());
            wheelGo->transform()->SetLocalPosition({x, 0.42f, -0.3f});
            auto* collider = wheelGo->AddComponent<engine::WheelCollider>();
            collider->radius = 0.32f;
            collider->suspensionDistance = 0.2f;
            collider->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
            auto* wheel = wheelGo->AddComponent<Vexa::Wheel>();
            wheel->MaxBrakeTorque = 600.0f;
            trailer->Wheels.push_back(wheel);
        }
        rt.FinishLoading({root});
        Run(0.5f);
    }

    // Brake torque as a part of the wheel's maximum: 600 of 600 gives 1. This makes it comparable
    // with the car's own brake value, which the towing check relies on.
    float BrakeShare(size_t i) const {
        const Vexa::Wheel& w = *trailer->Wheels[i];
        return w.CurrentBrakeTorque / w.MaxBrakeTorque;
    }

    TrailerController* trailer = nullptr;
    engine::BoxCollider* connectorTrigger = nullptr;
    Vexa::CarLighting* carLights = nullptr;
    Vexa::CarLighting* trailerLights = nullptr;
};

TEST_F(TrailerHitchTest, ParkedHitchedPulledInAndReleased) {
    // Parked: fully braked.
    EXPECT_FLOAT_EQ(BrakeShare(0), 1.0f);
    EXPECT_EQ(trailer->Joint(), nullptr);

    // The trigger callback is called by hand, so being in reach does not depend on driving the car
    // up to the connector.
    car->OnTriggerEnter(*connectorTrigger);
    ASSERT_EQ(car->NearestTrailer(), trailer);
    // Measured before hitching, since the new joint's limit is compared with it below.
    const float apart = Vec3::Distance(car->TrailerConnectorPosition->position(),
                                       trailer->TrailerConnectorPosition->position());
    // The one event is raised both on hitching and on release, so it should stand at 1 now and at
    // 2 by the end.
    int events = 0;
    car->OnConnectTrailer.Add([&] { ++events; });
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    EXPECT_EQ(trailer->ConnectedToCar(), car);
    ASSERT_NE(trailer->Joint(), nullptr);
    const float gap = trailer->Joint()->linearLimit.limit;
    EXPECT_NEAR(gap, apart, 1e-4f);  // the free distance starts at the current gap
    EXPECT_GT(gap, 0.3f);
    EXPECT_EQ(trailer->SupportTargetPos, trailer->ConnectedSupportPosition);
    // The test never assigned this; the trailer controller has picked up the lighting component
    // from its own object.
    EXPECT_EQ(trailer->CarLighting.Get(), trailerLights);
    EXPECT_EQ(carLights->AdditionalLighting.Get(), trailerLights);  // the car's lights repeat

    // Pulling in: the gap shrinks and the trailer's brakes stay off, also when the car brakes.
    driver->brakeReverse = 1.0f;
    Step();
    EXPECT_LT(trailer->Joint()->linearLimit.limit, gap);
    EXPECT_FLOAT_EQ(BrakeShare(0), 0.0f);
    // The limit has to arrive at exactly 0, not just near it, for the wait to end before its 5
    // seconds are up.
    RunUntil([&] { return trailer->Joint()->linearLimit.limit == 0.0f; }, 5.0f);
    EXPECT_FLOAT_EQ(trailer->Joint()->linearLimit.limit, 0.0f);
    // Towed: the trailer follows the car's brake.
    Step();
    EXPECT_FLOAT_EQ(BrakeShare(0), car->CurrentBrake());

    // Leaving the connector trigger while hitched keeps it in reach.
    car->OnTriggerExit(*connectorTrigger);
    EXPECT_TRUE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), trailer);

    // The same call releases when a trailer is hitched. The links, the support target and the
    // lights change at once, but the joint is checked after some steps have run.
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(trailer->SupportTargetPos, trailer->DisconnectedSupportPosition);
    EXPECT_EQ(carLights->AdditionalLighting.Get(), nullptr);
    Run(0.1f);
    EXPECT_EQ(trailer->Joint(), nullptr);  // removed by the next physics step
    EXPECT_FLOAT_EQ(BrakeShare(0), 1.0f);
}

TEST_F(TrailerHitchTest, TowsBehindTheCar) {
    car->OnTriggerEnter(*connectorTrigger);
    car->TryConnectDisconnectTrailer();
    // Time for the gap to close before the car pulls away.
    Run(1.0f);
    driver->acceleration = 0.6f;
    Run(4.0f);
    const float carZ = car->transform()->position().z;
    const float trailerZ = trailer->transform()->position().z;
    EXPECT_GT(car->CurrentSpeed(), 5.0f);
    EXPECT_NEAR(trailer->CurrentSpeed(), car->CurrentSpeed(), 1.0f);
    // 4.4 is the distance between the two origins with the connectors together: 2.35 behind the
    // car plus 2.05 ahead of the trailer.
    EXPECT_NEAR(carZ - trailerZ, 4.4f, 0.5f);  // held at the hitch, not left behind
}

}  // namespace
}  // namespace vehicletest
