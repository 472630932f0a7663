// A car hitching, pulling in, towing and releasing a trailer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/widgets/Image.h"
#include "game/controls/ButtonCustom.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/ConnectTrailerBtn.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;
using Vexa::TrailerController;

// Builds a car with a hitch point and a bare two-wheeled trailer behind it, then takes the pair
// through reach, hitching, pulling in, towing and release. The connector trigger puts the trailer
// in reach, and TryConnectDisconnectTrailer then hitches or unhitches it, depending on the present
// state. Hitching makes a joint whose linear limit starts at the current gap and shrinks to zero
// over the following steps; only then does the trailer follow the car's brake. Links between car
// and trailer change at once, while joint removal and brakes are checked after physics steps.
constexpr int kConnectorLayer = 12;

class TrailerHitchTest : public DrivingRig {
protected:
    void SetUp() override {
        ASSERT_NE(SpawnCar(), nullptr);
        auto* hitch = engine::GameObject::Create("Hitch", car->transform());
        // The hitch is 2.35 behind the car's origin and the connector 2.05 ahead of the trailer's.
        // With the trailer at z -5.2 its connector is at -3.15, which leaves a gap of 0.8 at equal
        // height before anything settles.
        hitch->transform()->SetLocalPosition({0, 0.45f, -2.35f});
        car->TrailerConnectorPosition = hitch->transform();
        // A mask holds one bit per layer, so layer 12 becomes 1 << 12 = 4096; the connector below
        // must be on that same layer.
        car->TrailerConnectorMask = engine::LayerMask(1 << kConnectorLayer);
        carLights = car->gameObject()->AddComponent<Vexa::CarLighting>();

        engine::LogCapture quiet;  // a bare test trailer has no views and no leg
        // The trailer's connector, support positions and wheels are all filled in before
        // FinishLoading receives the root.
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
            // With a radius of 0.32 the wheel's lower edge is 0.10 above the root's origin, half
            // of the suspension distance.
            wheelGo->transform()->SetLocalPosition({x, 0.42f, -0.3f});
            auto* collider = wheelGo->AddComponent<engine::WheelCollider>();
            collider->radius = 0.32f;
            collider->suspensionDistance = 0.2f;
            collider->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
            auto* wheel = wheelGo->AddComponent<Vexa::Wheel>();
            // BrakeShare divides by this, so it must not be zero.
            wheel->MaxBrakeTorque = 600.0f;
            trailer->Wheels.push_back(wheel);
        }
        rt.FinishLoading({root});
        // Lets both bodies settle and the parking brake take hold before a test reads them.
        Run(0.5f);
    }

    // Calls the trigger handler directly, so no driving into reach is needed. The second call is a
    // toggle: use this only while unhitched, or it releases the trailer.
    void Hitch() {
        car->OnTriggerEnter(*connectorTrigger);
        car->TryConnectDisconnectTrailer();
    }
    // Steps until the limit is exactly zero, the state in which the trailer counts as towed. The
    // joint is tested first in the condition because it may be null.
    void PullIn() {
        RunUntil([&] { return trailer->Joint() && trailer->Joint()->linearLimit.limit == 0.0f; },
                 5.0f);
        ASSERT_NE(trailer->Joint(), nullptr);
        ASSERT_EQ(trailer->Joint()->linearLimit.limit, 0.0f);
    }
    // Trailer heading relative to the car's, degrees about the world up axis.
    float HitchAngle() const {
        // Both headings are flattened onto the ground plane, so pitch and roll on the suspension
        // do not add to the angle.
        const Vec3 c = car->transform()->forward(), t = trailer->transform()->forward();
        return Vec3::SignedAngle(Vec3(c.x, 0, c.z), Vec3(t.x, 0, t.z), Vec3::Up());
    }
    // Joints already marked for destruction can still be listed on the object until they are
    // removed, so they are left out.
    size_t JointCount() const {
        size_t n = 0;
        for (auto* j : trailer->GetComponents<engine::ConfigurableJoint>())
            if (!j->IsDestroying()) ++n;
        return n;
    }

    // Gives 0 for a free wheel and 1 for a fully braked one: a torque of 300 with the maximum of
    // 600 gives 0.5.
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

    car->OnTriggerEnter(*connectorTrigger);
    ASSERT_EQ(car->NearestTrailer(), trailer);
    // Measured before hitching, with no step in between, so it can be compared closely with the
    // joint's first limit.
    const float apart = Vec3::Distance(car->TrailerConnectorPosition->position(),
                                       trailer->TrailerConnectorPosition->position());
    int events = 0;
    // The one event reports both directions: the count is 1 after hitching and 2 after release.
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
    EXPECT_EQ(trailer->CarLighting.Get(), trailerLights);
    EXPECT_EQ(carLights->AdditionalLighting.Get(), trailerLights);  // the car's lights repeat

    // Pulling in: the gap shrinks and the trailer's brakes stay off, also when the car brakes.
    driver->brakeReverse = 1.0f;
    Step();
    EXPECT_LT(trailer->Joint()->linearLimit.limit, gap);
    EXPECT_FLOAT_EQ(BrakeShare(0), 0.0f);
    RunUntil([&] { return trailer->Joint()->linearLimit.limit == 0.0f; }, 5.0f);
    EXPECT_FLOAT_EQ(trailer->Joint()->linearLimit.limit, 0.0f);
    // Towed: the trailer follows the car's brake.
    Step();
    // The brake pedal is still held from the pulling-in phase, so this compares a braking car with
    // its trailer.
    EXPECT_FLOAT_EQ(BrakeShare(0), car->CurrentBrake());

    // Leaving the connector trigger while hitched keeps it in reach.
    car->OnTriggerExit(*connectorTrigger);
    EXPECT_TRUE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), trailer);

    // The links, the support target and the lights are checked without a step; the joint and the
    // brakes only after the short run.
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
    Run(1.0f);
    driver->acceleration = 0.6f;
    Run(4.0f);
    const float carZ = car->transform()->position().z;
    const float trailerZ = trailer->transform()->position().z;
    EXPECT_GT(car->CurrentSpeed(), 5.0f);
    EXPECT_NEAR(trailer->CurrentSpeed(), car->CurrentSpeed(), 1.0f);
    // Once pulled in, the origins are 2.35 + 2.05 = 4.4 apart; the tolerance leaves room for play
    // while accelerating.
    EXPECT_NEAR(carZ - trailerZ, 4.4f, 0.5f);  // held at the hitch, not left behind
}

// The numbers fit a limit that loses 0.02 * 2 = 4 % of its rest per step: 0.96 to the power 113 is
// about 0.0099, just under 0.01, and the next step makes it exactly zero. A constant 0.04 per step
// would be done after 25. Another fixed step or ConnectSpeed changes the count.
TEST_F(TrailerHitchTest, FreeDistanceOfOneIsZeroOnTheHundredAndFourteenthStep) {
    engine::Time::SetFixedDeltaTime(0.02f);
    trailer->ConnectSpeed = 2.0f;
    Hitch();
    ASSERT_NE(trailer->Joint(), nullptr);
    // Replaces the measured gap, so the count does not depend on how the bodies settled.
    trailer->Joint()->linearLimit.limit = 1.0f;
    for (int step = 1; step <= 113; ++step) {
        Step();
        ASSERT_GT(trailer->Joint()->linearLimit.limit, 0.0f) << "step " << step;
    }
    EXPECT_LT(trailer->Joint()->linearLimit.limit, 0.01f);
    Step();
    EXPECT_EQ(trailer->Joint()->linearLimit.limit, 0.0f);
}

TEST_F(TrailerHitchTest, TowedWheelsRollFreelyExceptInNeutral) {
    Hitch();
    PullIn();
    car->Gearbox.AutomaticGearBox = false;  // the gear stays where the test puts it
    for (int gear : {-1, 0, 1, 3}) {
        car->SetCurrentGear(gear);
        Step();
        ASSERT_EQ(car->CurrentGear(), gear);
        // In gear, reverse included, the torque is tiny but not zero. EXPECT_FLOAT_EQ compares in
        // relative terms and tells 1e-7 from 0, which an ordinary absolute tolerance would not.
        const float expected = gear == 0 ? 0.0f : 1e-7f;
        for (const auto& wheel : trailer->Wheels)
            EXPECT_FLOAT_EQ(wheel->WheelCollider()->motorTorque, expected) << "gear " << gear;
    }
}

TEST_F(TrailerHitchTest, LegTravelsHalfAMetreInHalfASecondWhateverTheConnectSpeed) {
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* leg = engine::GameObject::Create("Leg", trailer->transform());
    leg->transform()->SetLocalPosition(trailer->DisconnectedSupportPosition);
    trailer->TrailerSupportObject = leg;
    // Set before hitching, which picks the support target; the leg then has to rise from 0.1 to
    // 0.6.
    trailer->ConnectedSupportPosition = trailer->DisconnectedSupportPosition + Vec3(0, 0.5f, 0);
    for (float speed : {0.5f, 2.0f, 8.0f}) {
        trailer->ConnectSpeed = speed;
        Hitch();
        // At 0.02 s a step the leg moves 0.02, so 24 steps cover 0.48 and leave 0.02 to go; the
        // 25th arrives at 0.5 s.
        for (int i = 0; i < 24; ++i) Step();
        EXPECT_NEAR(leg->transform()->localPosition().y,
                    trailer->ConnectedSupportPosition.y - 0.02f, 1e-4f)
            << "ConnectSpeed " << speed;
        Step();
        EXPECT_NEAR(leg->transform()->localPosition().y, trailer->ConnectedSupportPosition.y,
                    1e-5f);
        car->TryConnectDisconnectTrailer();  // leg down again for the next speed
        // Lowering takes the same 0.5 s, so 0.6 s brings the leg fully down before the next round.
        Run(0.6f);
        EXPECT_NEAR(leg->transform()->localPosition().y, trailer->DisconnectedSupportPosition.y,
                    1e-5f);
    }
}

TEST_F(TrailerHitchTest, AJointLoadedPastItsBreakForceUnhitchesOnTheNextStep) {
    Hitch();
    PullIn();
    int events = 0;
    // Added after hitching, so only the release is counted; the later check shows that it is not
    // reported again.
    car->OnConnectTrailer.Add([&] { ++events; });
    // Tear the trailer backwards far harder than the hitch holds.
    trailer->RB()->AddForce(Vec3(0, 0, -4.0f * trailer->JointConfig.BrakeForce));
    Step();  // the physics breaks the joint after the trailer's step
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    Step();  // the trailer notices and the car unhitches it
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(trailer->ConnectedToCar(), nullptr);
    EXPECT_EQ(trailer->Joint(), nullptr);
    EXPECT_EQ(events, 1);
    Run(0.5f);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(JointCount(), 0u);
    EXPECT_FLOAT_EQ(BrakeShare(0), 1.0f);  // parked
}

TEST_F(TrailerHitchTest, HitchUnhitchHitchWithoutAStepLeavesOneJointThatLetsGo) {
    Hitch();
    // An unhitched joint goes only with a later physics step, so hitching again at once could
    // leave the old one beside the new. The count after the run must therefore be one, and zero
    // after the last release.
    car->TryConnectDisconnectTrailer();
    car->TryConnectDisconnectTrailer();
    ASSERT_EQ(car->ConnectedTrailer(), trailer);
    Run(0.1f);
    EXPECT_EQ(JointCount(), 1u);
    car->TryConnectDisconnectTrailer();
    Run(0.1f);
    EXPECT_EQ(JointCount(), 0u);
    // Nothing holds the trailer any more: the car drives away alone.
    driver->acceleration = 0.6f;
    Run(3.0f);
    // A towed trailer would stay about 4.4 away, so 8 can only be reached when it is left behind.
    EXPECT_GT(Vec3::Distance(car->transform()->position(), trailer->transform()->position()), 8.0f);
}

TEST_F(TrailerHitchTest, AHitchMadeAtAnAngleSettlesWithinTheYawLimitOfTheCarsLine) {
    // The trailer stands 30 degrees off the car's line with its connector at the same spot.
    const Vec3 connector = trailer->TrailerConnectorPosition->position();
    const engine::Quat turn = engine::Quat::AngleAxis(30.0f, Vec3::Up());
    engine::Transform* tr = trailer->transform();
    // Turns the trailer about its connector, not its own origin: the offset from the connector is
    // rotated and added back. The 2.05 behind the connector become about 1.78 behind and 1.03 to
    // the side, while the connector stays in place.
    tr->SetPosition(connector + turn * (tr->position() - connector));
    tr->SetRotation(turn * tr->rotation());
    Run(0.5f);
    // Confirms a start well outside the limits of 10 degrees, so the later check shows the joint
    // pulling the trailer in.
    ASSERT_NEAR(HitchAngle(), 30.0f, 1.0f);
    trailer->JointConfig.HighAngularXLimit = 10.0f;
    trailer->JointConfig.LowAngularXLimit = -10.0f;
    Hitch();
    Run(3.0f);
    EXPECT_LE(std::fabs(HitchAngle()), 10.5f);

    EXPECT_EQ(JointCount(), 1u);
}

TEST_F(TrailerHitchTest, HitchButtonShowsInReachTurnsGreenWhenHitchedAndHitchesOnATap) {
    auto* player = engine::GameObject::Create("Player");
    auto* input = player->AddComponent<Vexa::CarControllerInput>();
    ASSERT_TRUE(input->Initialize(car));
    car->SetCarControl(driver);  // the test keeps driving; the input only serves the button
    auto* ui = engine::GameObject::Create("Touch");
    auto* buttonGo = engine::GameObject::Create("Hitch", ui->transform());
    auto* image = buttonGo->AddComponent<engine::Image>();
    // Must differ from the green of the hitched state, or the colour checks could not tell the two
    // apart.
    image->color = engine::Color(0.1f, 0.1f, 0.1f, 0.9f);
    auto* custom = buttonGo->AddComponent<Vexa::ButtonCustom>();
    ui->SetActive(false);  // its creation step runs once the field is set
    auto* hitchButton = ui->AddComponent<ConnectTrailerBtn>();
    hitchButton->_connectBtn = buttonGo;
    ui->SetActive(true);
    EXPECT_FALSE(buttonGo->activeSelf());
    EXPECT_EQ(hitchButton->baseColor, image->color);

    Step();
    EXPECT_FALSE(buttonGo->activeSelf()) << "no trailer in reach";
    car->OnTriggerEnter(*connectorTrigger);
    Step();
    EXPECT_TRUE(buttonGo->activeSelf());
    // The tap hitches at once, but the button's colour and visibility are read only after a step.
    custom->onClick.Invoke();  // a tap
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    Step();
    EXPECT_EQ(image->color, engine::Color(0, 1, 0, 1));
    custom->onClick.Invoke();
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    Step();
    EXPECT_TRUE(buttonGo->activeSelf()) << "still in reach";
    EXPECT_EQ(image->color, hitchButton->baseColor);
    car->OnTriggerExit(*connectorTrigger);
    Step();
    EXPECT_FALSE(buttonGo->activeSelf());

    engine::LogCapture log;
    // The capture has to exist before this object does. Two steps with a count of exactly one show
    // that the error is not repeated per frame.
    engine::GameObject::Create("Bare")->AddComponent<ConnectTrailerBtn>();
    Step();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without its button"), 1);
}

}  // namespace
}  // namespace vehicletest
