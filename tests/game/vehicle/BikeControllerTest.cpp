// The two-wheeler: crash detection, reverse speed hold, centre-of-mass shift, wheel offset,
// repair while moving and a bike set up without its parts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/RenderModule.h"
#include "game/vehicle/BikeController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::BikeController;

// Each test gets a complete bike, spawned from its template, settled on its wheels and steered by
// a test driver whose inputs are plain fields. Most tests then force a velocity or a pose on the
// rigidbody, run a fixed number of steps and read back crash state, centre of mass or wheel
// position. The crash counter hangs on OnCrashAction, so it tells one crash from a crash repeated
// on each step. The last test builds a bare bike on its own Runtime and does not use this fixture.
class BikeControllerTest : public DrivingRig {
protected:
    // The set-up is done here and not in a constructor because the fatal ASSERT macros need a
    // function returning void.
    void SetUp() override {
        // A camera on the bike, so its models are animated after each frame.
        engine::RenderSurface::SetSize(640, 360);
        rt.AddModule(std::make_unique<engine::RenderModule>());
        auto* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 2, -8});
        camera->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("bike"),
                                                     Vec3(0, 0.3f, 0), Quat::Identity());
        ASSERT_NE(go, nullptr);
        bike = go->GetComponent<BikeController>();
        ASSERT_NE(bike, nullptr);
        driver = go->AddComponent<VehicleTestDriver>();
        bike->SetCarControl(driver);
        crashes = 0;
        bike->OnCrashAction.Add([this] { ++crashes; });
        Run(1.5f);  // settled on its wheels
        ASSERT_FALSE(bike->InCrash());
    }

    // Sets the body's velocity in its own space and lets one physics step read it.
    void StepWithLocalVelocity(const Vec3& local) {
        // The body's velocity changes in one go between two steps, so the bike sees the whole
        // difference as a sudden change.
        bike->RB()->SetVelocity(bike->transform()->TransformDirection(local));
        Step();
    }
    // Forward speed in the bike's own space; negative values mean it is rolling backwards.
    float LocalZ() const {
        return bike->transform()->InverseTransformDirection(bike->RB()->velocity()).z;
    }
    // Gravity is switched off so the bike stays up for as long as a test needs, and two steps let
    // the wheels lose their contact. A failed ASSERT in here leaves only this helper, not the
    // calling test.
    void Lift() {
        bike->transform()->SetPosition(bike->transform()->position() + Vec3(0, 20, 0));
        bike->RB()->SetUseGravity(false);
        Step();
        Step();
        ASSERT_FALSE(bike->VehicleIsGrounded());
    }

    BikeController* bike = nullptr;
    int crashes = 0;
};

TEST_F(BikeControllerTest, ASuddenChangeOfVelocityAboveTenMetresASecondCrashes) {
    // From near rest, 9.9 is just under the limit of 10 and 10.1 just over it.
    StepWithLocalVelocity({0, 0, 9.9f});
    EXPECT_FALSE(bike->InCrash());
    // The reset and the two seconds keep the two jumps apart; straight after 9.9, a velocity of
    // 10.1 would be a change of only 0.2.
    bike->ResetVehicle();
    Run(2.0f);
    ASSERT_FALSE(bike->InCrash());
    StepWithLocalVelocity({0, 0, 10.1f});
    EXPECT_TRUE(bike->InCrash());
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(bike->BlockControl);
    Run(0.5f);
    EXPECT_EQ(crashes, 1);  // once, and the rider stays down

    Run(1.0f);
    bike->ResetVehicle();
    EXPECT_FALSE(bike->InCrash());
    EXPECT_FALSE(bike->BlockControl);

    // A reset refused for coming too soon after the last one still picks the rider up.
    Run(0.3f);
    StepWithLocalVelocity({0, 0, 10.5f});
    ASSERT_TRUE(bike->InCrash());
    const Vec3 before = bike->transform()->position();
    // Only about 0.3 s have passed since the last reset, so the bike must not be moved, yet the
    // crash state and the control block still have to clear.
    bike->ResetVehicle();
    EXPECT_EQ(bike->transform()->position(), before) << "refused: not lifted";
    EXPECT_FALSE(bike->InCrash());
    EXPECT_FALSE(bike->BlockControl);
}

TEST_F(BikeControllerTest, RollingBackwardsFastCrashesOnTheGroundOnly) {
    Lift();
    // A jump of 5.5 stays below the sudden-change limit of 10, so only the rule for rolling
    // backwards could cause a crash here.
    StepWithLocalVelocity({0, 0, -5.5f});
    EXPECT_FALSE(bike->InCrash()) << "in the air";

    bike->RB()->SetUseGravity(true);
    bike->transform()->SetPosition({0, 0.3f, 0});
    bike->RB()->SetVelocity(Vec3());
    Run(2.0f);
    ASSERT_TRUE(bike->VehicleIsGrounded());
    ASSERT_FALSE(bike->InCrash());
    // 4.5 backwards is tolerated. The step to 5.5 changes the speed by only about 1, so the crash
    // that follows comes from the backwards rule alone.
    StepWithLocalVelocity({0, 0, -4.5f});
    EXPECT_FALSE(bike->InCrash());
    StepWithLocalVelocity({0, 0, -5.5f});
    EXPECT_TRUE(bike->InCrash()) << "on the ground";
}

TEST_F(BikeControllerTest, ReverseHoldsThreeMetresASecondReachedATenthPerStep) {
    engine::Time::SetFixedDeltaTime(0.02f);
    driver->brakeReverse = 1.0f;  // from standing: the gearbox selects reverse
    Step();
    ASSERT_EQ(bike->CurrentGear(), -1);
    float previous = LocalZ();
    float biggestGain = 0.0f;
    // At 0.1 per step, 3 m/s is reached after about 30 steps; the other 30 show that the speed is
    // held there.
    for (int i = 0; i < 60; ++i) {
        Step();
        const float z = LocalZ();
        biggestGain = std::max(biggestGain, previous - z);
        previous = z;
    }
    EXPECT_LE(biggestGain, 0.1f + 2e-3f);
    // The lower bound makes sure the bike really gains about 0.1 in a step and does not just creep
    // up to its speed.
    EXPECT_GT(biggestGain, 0.09f);
    EXPECT_NEAR(LocalZ(), -3.0f, 0.1f);
    EXPECT_FALSE(bike->InCrash());

    // A car switch takes the input away with the gear still in reverse (a manual box keeps
    // it): the hold aims at standing still.
    bike->Gearbox.AutomaticGearBox = false;
    bike->SetCarControl(nullptr);
    Run(1.0f);
    EXPECT_NEAR(LocalZ(), 0.0f, 0.15f);
}

TEST_F(BikeControllerTest, RiderPitchMovesTheCentreOfMassAndSlopesFadeIt) {
    // The body's centre of mass is given in the bike's own space, so the marker positions are
    // brought into that space before comparing.
    const auto local = [&](const engine::Transform* t) {
        return bike->transform()->InverseTransformPoint(t->position());
    };
    const Vec3 com = local(bike->COM.Get());
    const Vec3 front = local(bike->FrontComPosition.Get());
    const Vec3 rear = local(bike->RearComPosition.Get());
    const struct {
        float pitch;
        // Leaning back, -1, puts the centre at the rear marker, leaning forward, 1, at the front
        // one, and 0 at the normal one.
        Vec3 expected;
    } flat[] = {{-1, rear}, {1, front}, {0, com}};
    for (const auto& c : flat) {
        driver->pitch = c.pitch;
        Step();
        EXPECT_LT(Vec3::Distance(bike->RB()->centerOfMass(), c.expected), 0.02f) << c.pitch;
    }

    // Nose up on a slope, leaning back: the shift fades with the height the front has
    // already gained; at half the fading height it stops half-way.
    auto* slope = engine::GameObject::Create("Slope");
    slope->transform()->SetPosition({0, -0.5f, 0});
    slope->transform()->SetRotation(Quat::Euler(-12, 0, 0));
    slope->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    bike->transform()->SetPosition({0, 0.6f, 0});
    bike->transform()->SetRotation(Quat::Euler(-12, 0, 0));
    driver->pitch = 0.0f;
    // Keeps the bike from rolling down the 12 degree slope while it settles.
    driver->handBrake = true;
    Run(1.0f);
    const float diff = bike->FrontWheel()->transform()->position().y -
                       bike->RearWheel()->transform()->position().y;
    ASSERT_GT(diff, 0.1f);
    // Makes the height already gained exactly half of the fading height: a difference of 0.3 gives
    // a limit of 0.6, and 0.3 / 0.6 = 0.5. The centre should then lie midway between the rear and
    // the normal marker.
    bike->Bike.MaxHeightDiffWheelsForChangeCom = 2.0f * diff;
    driver->pitch = -1.0f;
    Step();
    EXPECT_LT(Vec3::Distance(bike->RB()->centerOfMass(), (rear + com) * 0.5f), 0.03f);

    engine::LogCapture log;
    // With a height of 0 there is no ratio to fade by, so the centre must stay finite, and the
    // warning must come once although several steps run.
    bike->Bike.MaxHeightDiffWheelsForChangeCom = 0.0f;  // no fade at all, said once
    Run(0.2f);
    const Vec3 c = bike->RB()->centerOfMass();
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "MaxHeightDiffWheelsForChangeCom"), 1);
}

TEST_F(BikeControllerTest, WheelsShiftTowardTheInsideOfTheLean) {
    Lift();  // against world up, no ground contact
    // The shift is opposite in sign to the roll and has a ceiling: 45 degrees gives 0.05, while
    // 120 gives 0.1 and not the 0.133 the same ratio would.
    const struct { float roll, x; } cases[] = {{45, -0.05f}, {120, -0.1f}, {-45, 0.05f}, {0, 0.0f}};
    for (const auto& c : cases) {
        bike->transform()->SetRotation(Quat::AngleAxis(c.roll, Vec3::Forward()));
        // Stops any leftover spin, so that the roll set above still holds after the step.
        bike->RB()->SetAngularVelocity(Vec3());
        Step();
        EXPECT_NEAR(bike->Roll(), c.roll, 0.5f);
        for (auto* wheel : {bike->FrontWheel(), bike->RearWheel()})
            EXPECT_NEAR(wheel->transform()->localPosition().x, c.x, 1e-3f) << c.roll;
    }
}

TEST_F(BikeControllerTest, ARepairWhileRidingFastDoesNotCrashTheBike) {
    // Speeds up in jumps of 3, each far below the crash limit of 10. The drop from 15 to 2 after
    // it is a change of 13 and does crash.
    for (float v = 3.0f; v <= 15.0f; v += 3.0f) StepWithLocalVelocity({0, 0, v});
    ASSERT_FALSE(bike->InCrash());
    StepWithLocalVelocity({0, 0, 2.0f});  // a wall
    ASSERT_TRUE(bike->InCrash());
    // The speed is back at 15 before the repair. Compared with the 2 from before, that is again a
    // jump of 13, so the repair must not leave the old velocity as the reference for the next
    // step.
    bike->RB()->SetVelocity(bike->transform()->forward() * 15.0f);
    bike->RestoreVehicle(true);
    EXPECT_FALSE(bike->InCrash());
    Run(0.3f);
    EXPECT_FALSE(bike->InCrash());
    EXPECT_EQ(crashes, 1);
    EXPECT_GT(bike->CurrentSpeed(), 12.0f);
}

TEST_F(BikeControllerTest, SwingArmBlendsTheShortWayFromANegatedRotation) {
    engine::Transform* arm = bike->RearFork.Get();
    ASSERT_NE(arm, nullptr);
    // The fork is animated only for a bike that is seen, so without this the test could pass with
    // nothing blended.
    ASSERT_TRUE(bike->VehicleIsVisible());
    rt.Frame(0.02f);
    const Quat before = arm->localRotation();
    arm->SetLocalRotation(Quat(-before.x, -before.y, -before.z, -before.w));  // same rotation
    rt.Frame(0.02f);
    const Quat after = arm->localRotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored; a blend going the long way would turn the arm and pull the value away from 1.
    EXPECT_GT(std::fabs(Quat::Dot(before, after)), 0.99f);
}

TEST(BikeControllerSetup, ABikeWithoutItsPartsSaysSoOnceAndRidesOn) {
    engine::Runtime rt;
    engine::LogCapture log;
    // The components are added between the start and end of loading, so the bike starts up with
    // its rigidbody already there but with no wheels or handlebar.
    rt.BeginLoading();
    auto* go = engine::GameObject::Create("Bare bike");
    go->AddComponent<engine::Rigidbody>();
    auto* bike = go->AddComponent<BikeController>();
    rt.FinishLoading({go});
    // Five frames give the messages a chance to repeat; each must still be logged just once.
    for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "front and a rear wheel"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without Handlebar"), 1);
    EXPECT_FALSE(bike->InCrash());
}

}  // namespace
}  // namespace vehicletest
