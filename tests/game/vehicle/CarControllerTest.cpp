// The car's drivetrain: traction control, ABS, the speed limiter, wheel torque, gears, the
// rev limiter, boost, the engine start and damage, steering limits and the trailer hitch.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/damage/DamageableObject.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"
#include "tests/game/vehicle/TestAccess.h"

namespace vehicletest {
namespace {

using Vexa::CarController;
using Access = Vexa::CarControllerTestAccess;
using engine::Vec3;

// Checks the drivetrain at three depths: pure formulas called with numbers, single update calls on
// a settled car, and longer runs in which the driver's inputs act over many physics steps. The
// single-call tests plant gear, RPM, pedals, shift timer or wheel slip through the test access
// classes, call UpdateEngine, UpdateTransmission or UpdateBrakes, then read the wheel colliders or
// the car's accessors. That order matters, and state is planted again between calls because an
// update can count the shift timer down or change gear by itself.
TEST(CarFormulas, TractionControlFactor) {
    struct Case {
        float tcs, slip, factor;
    };
    // With TCS 1 the factor falls from 1 at slip 1 to 0 at slip 1.5, so 1.25 gives 0.5 and 2.5
    // stays at 0. A higher setting bites earlier: at TCS 2, slip 1 already gives 0, while at 0.5,
    // slip 1.5 still leaves half.
    const Case cases[] = {{1, 1.25f, 0.5f}, {1, 1.5f, 0}, {1, 2.5f, 0},      {1, 1.0f, 1},
                          {1, 0.2f, 1},     {2, 1.0f, 0}, {0.5f, 1.5f, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CarController::TCSFactor(c.tcs, c.slip), c.factor, 1e-6f)
            << "TCS " << c.tcs << " slip " << c.slip;
}

TEST(CarFormulas, SpeedLimiterAndAbsThreshold) {
    struct Case {
        float speed, limit, factor;
    };
    // Torque is whole up to half the limit and gone at the limit: 37.5 lies midway between 25 and
    // 50, hence 0.5. A limit of zero or less means no limiter, so 80 keeps the full factor.
    const Case cases[] = {{0, 50, 1},  {25, 50, 1}, {37.5f, 50, 0.5f}, {50, 50, 0},
                          {70, 50, 0}, {80, 0, 1},  {80, -5, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CarController::SpeedLimitFactor(c.speed, c.limit), c.factor)
            << c.speed << " of " << c.limit;
    // A higher ABS setting lowers the slip at which a wheel is released. The brake test below
    // relies on 1.6 for a setting of 1.
    EXPECT_FLOAT_EQ(CarController::ABSThreshold(1.0f), 1.6f);
    EXPECT_FLOAT_EQ(CarController::ABSThreshold(1.5f), 1.0f);
}

TEST(CarFormulas, WheelTorqueFallsAwayPastTheEngine) {
    // Engine at 3000 RPM in a gear of total ratio 10: matched wheel 300 RPM, margin 40.
    struct Case {
        float engineRPM, ratio, wheelRPM, factor;
    };
    // The rows past the matched RPM follow 1 - q, with q the wheel RPM over matched plus margin:
    // 510 / 340 = 1.5 gives -0.5. The sign of the ratio decides which way of turning counts as
    // forward for the gear.
    const Case cases[] = {
        {3000, 10, 200, 1},        // slower than the engine: full torque
        {3000, 10, 340, 0},        // exactly at matched + margin: q = 1
        {3000, 10, 510, -0.5f},    // far past: opposing torque
        {3000, 10, -400, 1},       // turning against the gear: untouched
        {3000, -10, -510, -0.5f},  // the same in reverse
        {3000, 0, 5000, 1},        // neutral: no matching RPM
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarController::LimitWheelTorque(100.0f, c.engineRPM, c.ratio, c.wheelRPM),
                    100.0f * c.factor, 1e-3f)
            << c.wheelRPM << " at ratio " << c.ratio;
}

class CarTest : public DrivingRig {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use car without
    // checking it for null.
    void SetUp() override {
        ASSERT_NE(SpawnCar(), nullptr);
        Run(0.5f);  // settled, engine idling in neutral
    }
    static constexpr float kDt = engine::Time::kDefaultFixedDeltaTime;
};

// Drive torque on one driven wheel, at rest with the engine at 3000 RPM and full throttle,
// in `gear` of a box left to the driver.
float WheelTorqueInGear(CarController& car, int gear) {
    // An automatic box could swap the planted gear during the update. It stays off for this car
    // after the call.
    car.Gearbox.AutomaticGearBox = false;
    Access::SetGear(car, gear);
    Access::SetRPM(car, 3000.0f);
    Access::SetPedals(car, 1.0f, 0.0f);
    // A shift still in progress would cut the drive torque to zero and hide the gear's ratio.
    Access::SetChangeGearTimer(car, 0.0f);
    // No physics step runs, so the wheels do not spin up between calls and torques from different
    // gears can be compared directly.
    car.UpdateTransmission(engine::Time::kDefaultFixedDeltaTime);
    return car.DriveWheels.at(0)->WheelCollider()->motorTorque;
}

TEST_F(CarTest, EachGearPushesByItsRatioAndReverseBackwards) {
    const auto& box = car->Gearbox;
    ASSERT_EQ(car->DriveWheels.size(), 2u);
    EXPECT_LT(WheelTorqueInGear(*car, -1), 0.0f);
    EXPECT_FLOAT_EQ(WheelTorqueInGear(*car, 0), 0.0f);
    const float first = WheelTorqueInGear(*car, 1);
    ASSERT_GT(first, 0.0f);
    // GearsRatio holds the forward gears only: gear g sits at index g - 1, and the size is also
    // the number of the top gear.
    const int top = static_cast<int>(box.GearsRatio.size());
    for (int g = 2; g <= top; ++g) {
        const float torque = WheelTorqueInGear(*car, g);
        // Dividing by first gear's torque cancels the engine's share and leaves only the quotient
        // of the two ratios.
        EXPECT_NEAR(torque / first, box.GearsRatio[g - 1] / box.GearsRatio[0], 1e-4f)
            << "gear " << g;
        // Both driven wheels get the same share.
        EXPECT_FLOAT_EQ(car->DriveWheels[1]->WheelCollider()->motorTorque, torque);
    }
    // The reverse gear pushes by its own ratio.
    EXPECT_NEAR(-WheelTorqueInGear(*car, -1) / first, box.ReversGearRatio / box.GearsRatio[0],
                1e-4f);
    // The free wheels are never driven.
    for (const auto& w : car->Wheels) {
        if (!w->DriveWheel) {
            EXPECT_FLOAT_EQ(w->WheelCollider()->motorTorque, 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(car->GearRatio(top + 1), 0.0f);  // a gear the box does not have
}

TEST_F(CarTest, ShiftingUpAndDownByHand) {
    std::vector<int> changes;
    car->OnChangeGearAction.Add([&](int g) { changes.push_back(g); });
    Access::SetGear(*car, 1);
    car->NextGear();
    EXPECT_EQ(car->CurrentGear(), 2);
    EXPECT_FLOAT_EQ(car->ChangeGearTimer(), car->Gearbox.ChangeUpGearTime);
    EXPECT_TRUE(car->InChangeGear());
    car->NextGear();  // ignored while shifting
    EXPECT_EQ(car->CurrentGear(), 2);
    // Clearing the timer ends the shift at once, so the next request is not ignored like the last
    // one.
    Access::SetChangeGearTimer(*car, 0.0f);
    car->PrevGear();
    EXPECT_EQ(car->CurrentGear(), 1);
    EXPECT_FLOAT_EQ(car->ChangeGearTimer(), car->Gearbox.ChangeDownGearTime);
    // Two entries mean that the ignored shift was not announced, and neither was the gear planted
    // through the access class.
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));

    const int top = static_cast<int>(car->Gearbox.GearsRatio.size());
    Access::SetGear(*car, top);
    Access::SetChangeGearTimer(*car, 0.0f);
    car->NextGear();
    EXPECT_EQ(car->CurrentGear(), top);
    // Down from neutral reaches reverse even in a box without one; it then drives nothing.
    car->Gearbox.HasRGear = false;
    Access::SetGear(*car, 0);
    Access::SetChangeGearTimer(*car, 0.0f);
    car->PrevGear();
    EXPECT_EQ(car->CurrentGear(), -1);
    // Asking for a lower gear again, first straight after the shift and then with the timer
    // cleared, must leave -1 as the lowest gear.
    car->PrevGear();
    Access::SetChangeGearTimer(*car, 0.0f);
    car->PrevGear();
    EXPECT_EQ(car->CurrentGear(), -1);
    // With the throttle down and the timer clear, neither can account for the zero torque; it
    // comes from the box having no reverse.
    Access::SetPedals(*car, 1.0f, 0.0f);
    Access::SetChangeGearTimer(*car, 0.0f);
    car->UpdateTransmission(kDt);
    for (const auto& w : car->DriveWheels) EXPECT_FLOAT_EQ(w->WheelCollider()->motorTorque, 0.0f);
}

TEST_F(CarTest, AutomaticBoxPicksDirectionFromThePedals) {
    ASSERT_EQ(car->CurrentGear(), 0);
    driver->brakeReverse = 1.0f;
    Step();
    EXPECT_EQ(car->CurrentGear(), -1);
    // The pedals are checked after a further step, when reverse is already engaged.
    Step();
    // In reverse the brake pedal drives and the throttle brakes.
    EXPECT_FLOAT_EQ(car->CurrentAcceleration(), 1.0f);
    EXPECT_FLOAT_EQ(car->CurrentBrake(), 0.0f);
    Run(1.5f);
    EXPECT_EQ(car->VehicleDirection(), -1);
    driver->brakeReverse = 0.0f;
    driver->acceleration = 1.0f;
    // The car is still rolling backwards, so the throttle acts as the brake. The wait of up to 5 s
    // below covers stopping as well as pulling away.
    Step();
    EXPECT_FLOAT_EQ(car->CurrentBrake(), 1.0f);
    RunUntil([&] { return car->VehicleDirection() == 1; }, 5.0f);
    EXPECT_EQ(car->VehicleDirection(), 1);
    EXPECT_GE(car->CurrentGear(), 1);
}

TEST_F(CarTest, UpshiftWaitsForGripAndGround) {
    // Plants everything an upshift from second needs, high revs and full throttle with no shift
    // running, so that slip and ground contact alone decide. Returns whether the box went to
    // third.
    auto upshifts = [&](float slip, bool grounded) {
        Access::SetGear(*car, 2);
        Access::SetRPM(*car, 6600.0f);
        Access::SetPedals(*car, 1.0f, 0.0f);
        Access::SetChangeGearTimer(*car, 0.0f);
        for (const auto& w : car->DriveWheels) {
            Vexa::WheelTestAccess::SetForwardSlipNormalized(*w, slip);
            w->WheelCollider()->SetEnabled(grounded);  // a disabled wheel touches nothing
        }
        car->UpdateTransmission(kDt);
        // The wheels are switched on again so that the next case does not inherit the lost
        // contact.
        for (const auto& w : car->DriveWheels) w->WheelCollider()->SetEnabled(true);
        return car->CurrentGear() == 3;
    };
    EXPECT_TRUE(upshifts(0.5f, true));
    EXPECT_FALSE(upshifts(0.95f, true));
    EXPECT_FALSE(upshifts(0.5f, false));
}

TEST_F(CarTest, FreeRevvingInNeutral) {
    driver->acceleration = 0.5f;
    Access::SetGear(*car, 0);
    Access::SetRPM(*car, 1000.0f);
    car->UpdateEngine(kDt);
    EXPECT_FLOAT_EQ(car->TargetRPM(), 1000.0f);  // (1000 + 1000) x 0.5
    Access::SetRPM(*car, 100.0f);
    // (100 + 1000) x 0.1 is only 110, so the target is raised to the idle RPM.
    driver->acceleration = 0.1f;
    car->UpdateEngine(kDt);
    EXPECT_FLOAT_EQ(car->TargetRPM(), car->MinRPM());  // never below idle
}

TEST_F(CarTest, RevLimiterCutsInPullsDownAndLetsGo) {
    // A probability of 1 makes the backfire certain, so the count can be checked exactly.
    car->Engine.ProbabilityBackfire = 1.0f;
    int backfires = 0;
    car->BackFireAction.Add([&] { ++backfires; });
    driver->acceleration = 1.0f;
    Access::SetGear(*car, 0);
    // Reaching CutOffRPM exactly is enough to trigger the limiter.
    Access::SetRPM(*car, car->Engine.CutOffRPM);
    car->UpdateEngine(kDt);
    EXPECT_TRUE(car->InCutOff());
    EXPECT_FLOAT_EQ(car->CutOffTimer(), car->Engine.CutOffTime);
    EXPECT_EQ(backfires, 1);
    float last = car->EngineRPM();
    int steps = 0;
    // The cap of 100 steps makes the test fail rather than hang if the limiter does not let go.
    while (car->InCutOff() && steps < 100) {
        car->UpdateEngine(kDt);
        ++steps;
        // RPM must fall only while the cut lasts; the step that ends it may already raise the revs
        // again.
        if (car->InCutOff()) {
            EXPECT_LT(car->EngineRPM(), last);
            last = car->EngineRPM();
        }
    }
    // Let go at the pull-down RPM; the same step already follows the throttle again.
    EXPECT_FALSE(car->InCutOff());
    EXPECT_GE(car->EngineRPM(), car->Engine.TargetCutOffRPM);
    EXPECT_LT(car->EngineRPM(), car->Engine.CutOffRPM);
    // The step that cuts in only sets the timer. A timer worth 4.5 steps would need 5 updates to
    // run out and one more to let go, 6 in all.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(car->Engine.CutOffTime / kDt)) + 1);

    // The limiter has let go by now, so raising the RPM again starts a fresh cut, this time
    // without a backfire.
    car->Engine.ProbabilityBackfire = 0.0f;
    backfires = 0;
    engine::Random::InitState(7);
    Access::SetRPM(*car, car->Engine.CutOffRPM);
    car->UpdateEngine(kDt);
    EXPECT_EQ(backfires, 0);
}

TEST_F(CarTest, TractionControlOnlyWithTcsAndThrottle) {
    driver->acceleration = 1.0f;
    // The slip is planted once and serves all three calls, since no physics step runs in between.
    // At TCS 1 it gives the 0.5 of the formula table.
    for (const auto& w : car->DriveWheels)
        Vexa::WheelTestAccess::SetForwardSlipNormalized(*w, 1.25f);
    car->Steer.TCS = 1.0f;
    car->UpdateEngine(kDt);
    EXPECT_FLOAT_EQ(car->TCSMultiplayer(), 0.5f);
    car->Steer.TCS = 0.0f;
    car->UpdateEngine(kDt);
    EXPECT_FLOAT_EQ(car->TCSMultiplayer(), 1.0f);
    car->Steer.TCS = 1.0f;
    // The slip and TCS setting are those that halved the torque before; a throttle this light
    // leaves it whole.
    driver->acceleration = 0.05f;
    car->UpdateEngine(kDt);
    EXPECT_FLOAT_EQ(car->TCSMultiplayer(), 1.0f);
}

TEST_F(CarTest, BrakeDistribution) {
    // Brake torque as a share of the wheel's own maximum, so that front and rear wheels can be
    // compared with the pedal's 0 to 1.
    auto requested = [&](size_t i) {
        const Vexa::Wheel& w = *car->Wheels[i];
        return w.CurrentBrakeTorque / w.MaxBrakeTorque;
    };
    // Burnout: both pedals below 5 m/s hold the car on its free wheels only.
    Access::SetPedals(*car, 1.0f, 0.8f);
    car->UpdateBrakes();
    // Wheel 0 is free and takes the pedal's 0.8; wheel 2 is driven and stays unbraked so that it
    // can spin.
    EXPECT_FLOAT_EQ(requested(0), 0.8f);
    EXPECT_FLOAT_EQ(requested(2), 0.0f);

    // ABS releases the wheels past the threshold and says so.
    car->Steer.ABS = 1.0f;
    Access::SetPedals(*car, 0.0f, 1.0f);
    // The threshold at ABS 1 is 1.6, so 1.7 releases wheel 0 while 1.5 leaves wheel 1 fully
    // braked.
    Vexa::WheelTestAccess::SetForwardSlipNormalized(*car->Wheels[0], 1.7f);
    Vexa::WheelTestAccess::SetForwardSlipNormalized(*car->Wheels[1], 1.5f);
    car->UpdateBrakes();
    EXPECT_TRUE(car->ABSIsActive());
    EXPECT_FLOAT_EQ(requested(0), 0.0f);
    EXPECT_FLOAT_EQ(requested(1), 1.0f);
    car->Steer.ABS = 0.0f;
    car->UpdateBrakes();
    EXPECT_FALSE(car->ABSIsActive());
    EXPECT_FLOAT_EQ(requested(0), 1.0f);

    // The hand brake goes first and holds only its wheels.
    driver->handBrake = true;
    // The brake pedal is still fully down, yet wheel 0 gets nothing: the hand brake replaces pedal
    // braking instead of adding to it.
    car->UpdateBrakes();
    EXPECT_FLOAT_EQ(requested(0), 0.0f);
    EXPECT_FLOAT_EQ(requested(2), 1.0f);
    // The driver still pulls the hand brake, but blocked control makes the car report it as
    // released.
    car->BlockControl = true;
    EXPECT_FALSE(car->InHandBrake());
    EXPECT_FLOAT_EQ(car->HorizontalControl(), 0.0f);
}

TEST_F(CarTest, NoDriveTorqueWhileShiftingOrWithoutThrottle) {
    Access::SetGear(*car, 1);
    Access::SetRPM(*car, 3000.0f);
    Access::SetPedals(*car, 1.0f, 0.0f);
    Access::SetChangeGearTimer(*car, 0.2f);
    car->UpdateTransmission(kDt);
    for (const auto& w : car->DriveWheels) EXPECT_FLOAT_EQ(w->WheelCollider()->motorTorque, 0.0f);
    // The transmission update itself counts the shift down, by one step per call.
    EXPECT_NEAR(car->ChangeGearTimer(), 0.2f - kDt, 1e-6f);
    Access::SetChangeGearTimer(*car, 0.0f);
    car->UpdateTransmission(kDt);
    // The car stands still, so the wheels are slower than the engine and the torque limit takes
    // nothing away; the plain product is what arrives.
    const float expected = car->CurrentMotorTorque() * car->MaxMotorTorque * car->GearRatio(1);
    for (const auto& w : car->DriveWheels)
        EXPECT_NEAR(w->WheelCollider()->motorTorque, expected, 1e-2f);
    Access::SetPedals(*car, 0.0f, 0.0f);
    car->UpdateTransmission(kDt);
    for (const auto& w : car->DriveWheels) EXPECT_FLOAT_EQ(w->WheelCollider()->motorTorque, 0.0f);
}

TEST_F(CarTest, SteeringIsLimitedBySpeedAndNeverPastTheMaximum) {
    driver->horizontal = 1.0f;
    Run(1.0f);  // at rest: full lock
    EXPECT_FLOAT_EQ(car->CurrentSteerAngle(), car->Steer.MaxSteerAngle);
    EXPECT_FLOAT_EQ(car->Wheels[0]->WheelCollider()->steerAngle, car->Steer.MaxSteerAngle);
    EXPECT_FLOAT_EQ(car->Wheels[2]->WheelCollider()->steerAngle, 0.0f);  // rear does not steer

    driver->horizontal = 0.0f;
    driver->acceleration = 1.0f;
    RunUntil([&] { return car->CurrentSpeed() > 25.0f; }, 20.0f);
    driver->horizontal = 1.0f;
    // The angle changes from step to step, so the peak over 40 steps is judged, not the last
    // value.
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        largest = std::max(largest, std::abs(car->CurrentSteerAngle()));
    }
    // The drift assistance may take some back, never add to it.
    const float limited = car->Steer.SteerLimitCurve.Evaluate(25.0f) * car->Steer.MaxSteerAngle;
    EXPECT_LE(largest, limited + 0.5f);
    // Without a lower bound, a car that did not steer at all would pass the check above.
    EXPECT_GT(largest, limited * 0.5f);
}

TEST_F(CarTest, BoostRunsOutThenStaysLocked) {
    car->Engine.EnableBoost = true;
    ASSERT_FLOAT_EQ(car->BoostAmount(), car->Engine.BoostAmount);
    driver->boost = true;
    float fired = 0.0f;
    // Stays at -1 until the first step without boost, and from then on marks that no more may fire
    // within the loop.
    float firstRefusal = -1.0f;
    const float start = engine::Time::time();
    // 2 s of boost, then locked until 3 s after it ran empty.
    for (int i = 0; i < static_cast<int>(4.6f / kDt); ++i) {
        Step();
        if (car->InBoost()) {
            fired += kDt;
            EXPECT_LT(firstRefusal, 0.0f) << "boost fired again while locked";
        } else if (firstRefusal < 0.0f) {
            firstRefusal = engine::Time::time() - start;
        }
    }
    EXPECT_NEAR(fired, car->Engine.BoostAmount, 2.0f * kDt);
    // The store refills during the lock, so an amount above zero does not by itself mean that
    // boost can fire.
    EXPECT_GT(car->BoostAmount(), 0.0f);  // refilled meanwhile
    // ...and unlocks 3 s after it ran empty.
    const float unlocked = RunUntil([&] { return car->InBoost(); }, 1.0f) + 4.6f;
    EXPECT_TRUE(car->InBoost());
    // The loop ends at 4.6 s, inside the lock, and the further wait should bring the total to
    // about 2 + 3 = 5 s.
    EXPECT_NEAR(unlocked, car->Engine.BoostAmount + 3.0f, 0.1f);
    EXPECT_NEAR(firstRefusal, car->Engine.BoostAmount, 0.05f);
}

TEST_F(CarTest, EngineStartsFromAPedalAndStops) {
    int starts = 0, stops = 0;
    float announced = 0.0f;
    car->OnStartEngineAction.Add([&](float d) {
        ++starts;
        announced = d;
    });
    car->OnStopEngineAction.Add([&] { ++stops; });
    car->StopEngine();
    EXPECT_FALSE(car->EngineIsOn());
    EXPECT_FLOAT_EQ(car->EngineRPM(), 0.0f);
    EXPECT_EQ(stops, 1);
    // With no pedal pressed the engine must stay off.
    Run(0.5f);
    EXPECT_EQ(starts, 0);
    driver->acceleration = 0.6f;
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(announced, car->StartEngineDellay);
    // Halfway through the start the revs are climbing but still below idle, and the engine does
    // not count as running yet.
    Run(car->StartEngineDellay * 0.5f);
    EXPECT_GT(car->EngineRPM(), 0.0f);
    EXPECT_LT(car->EngineRPM(), car->MinRPM());
    EXPECT_FALSE(car->EngineIsOn());
    Run(car->StartEngineDellay);
    EXPECT_TRUE(car->EngineIsOn());
    // The pedal was held through the whole start, which must still be announced only once.
    EXPECT_EQ(starts, 1);
}

TEST_F(CarTest, DamagedEngineGivesLessThrottleAndStartsLessOften) {
    auto* engineGo = engine::GameObject::Create("Engine", car->transform());
    auto* engineHealth = engineGo->AddComponent<Vexa::DamageableObject>();
    engineHealth->SetDamage(70.0f);  // 30 % left
    car->EngineDamageableObject = engineHealth;
    driver->acceleration = 1.0f;
    Access::SetGear(*car, 1);
    car->UpdateEngine(kDt);
    EXPECT_NEAR(car->CurrentAcceleration(), 0.3f, 1e-5f);

    // A fixed seed makes the 300 random starts come out the same on each run.
    engine::Random::InitState(1234);
    int started = 0;
    const int attempts = 300;
    for (int i = 0; i < attempts; ++i) {
        car->StopEngine();
        car->StartEngine();
        // The wait is slightly longer than the start delay, so a successful start has finished
        // before it is counted.
        RunUntil([&] { return car->EngineIsOn(); }, car->StartEngineDellay + 0.05f);
        started += car->EngineIsOn();
    }
    // For 300 tries at 0.3 the standard deviation is about 0.026, so 0.08 allows three of them.
    EXPECT_NEAR(static_cast<float>(started) / attempts, 0.3f, 0.08f);
}

TEST_F(CarTest, TurboBuildsWithRevsUnderThrottleAndDropsWhileShifting) {
    car->Engine.EnableTurbo = true;
    driver->acceleration = 1.0f;
    Access::SetGear(*car, 0);
    Access::SetRPM(*car, 5000.0f);
    // Pressure builds gradually, so it takes many updates before there is enough to measure.
    for (int i = 0; i < 40; ++i) car->UpdateEngine(kDt);
    const float built = car->CurrentTurbo();
    EXPECT_GT(built, 0.3f);
    EXPECT_LE(built, engine::Mathf::Clamp01(car->EngineRPM() / car->Engine.CutOffRPM));
    // Full pressure adds TurboAdditionalTorque to the torque.
    const float withTurbo = car->CurrentMotorTorque();
    // The torque curve is read in thousands of RPM: 5000 is looked up at 5.
    const float curve = car->Engine.MotorTorqueFromRpmCurve.Evaluate(car->EngineRPM() * 0.001f) *
                        car->TCSMultiplayer();
    // The turbo scales the curve's torque: a pressure of 0.5 with an additional torque of 0.2
    // would multiply it by 1.1.
    EXPECT_NEAR(withTurbo, curve * (1.0f + built * car->Engine.TurboAdditionalTorque), 1e-4f);

    Access::SetChangeGearTimer(*car, 0.2f);  // no pressure while shifting
    car->UpdateEngine(kDt);
    EXPECT_LT(car->CurrentTurbo(), built);
    driver->acceleration = 0.0f;
    // The timer is cleared so that the lifted throttle alone accounts for the pressure falling
    // away.
    Access::SetChangeGearTimer(*car, 0.0f);
    for (int i = 0; i < 40; ++i) car->UpdateEngine(kDt);
    EXPECT_LT(car->CurrentTurbo(), 0.01f);
}

TEST_F(CarTest, TorqueMultiplierIsStateThatReplacesItselfAndIsNotInherited) {
    const float full = WheelTorqueInGear(*car, 1);
    const float designerTorque = car->Engine.MaxMotorTorque;
    car->SetTorqueMult(0.8f);
    EXPECT_NEAR(WheelTorqueInGear(*car, 1), 0.8f * full, 1e-4f * full);
    car->SetTorqueMult(0.8f);  // a second race start sets it again, it does not compound
    EXPECT_NEAR(WheelTorqueInGear(*car, 1), 0.8f * full, 1e-4f * full);
    EXPECT_FLOAT_EQ(car->Engine.MaxMotorTorque, designerTorque);  // the setting stays

    // A copy spawned from this car drives with the designer's torque.
    engine::GameObject* copyGo =
        engine::Instantiate(car->gameObject(), Vec3(10.0f, 0.05f, 0.0f), engine::Quat());
    auto* copy = copyGo->GetComponent<CarController>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->Engine.MaxMotorTorque, designerTorque);
    // The source car is at 0.8 here, yet the copy starts from 1.
    EXPECT_FLOAT_EQ(copy->TorqueMult(), 1.0f);
    EXPECT_NEAR(WheelTorqueInGear(*copy, 1), full, 1e-4f * full);

    {
        engine::LogCapture log;
        car->SetTorqueMult(-1.0f);  // nonsense is refused, the last good value stays
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "torque multiplier"), 1);
    }
    EXPECT_FLOAT_EQ(car->TorqueMult(), 0.8f);
    // Returning to 1 must give the first torque again, which shows that the earlier calls left
    // nothing behind.
    car->SetTorqueMult(1.0f);
    EXPECT_NEAR(WheelTorqueInGear(*car, 1), full, 1e-4f * full);
}

// A template with settings the drivetrain cannot use is named in the log once, at the car's
// creation, and drives with the nearest usable value.
TEST_F(CarTest, ImpossibleEngineAndGearboxSettingsAreReportedAndMadeUsable) {
    struct Case {
        const char* record;
        const char* field;
        nlohmann::json value;
        // Lambdas without captures convert to this plain function pointer, so each row carries its
        // own way of reading the value back.
        float (*read)(const CarController&);
        float expected;
    };
    // An idle of 9000 is brought down to 7000, while a negative torque or time is raised to 0.
    const Case cases[] = {
        {"Engine", "MinRPM", 9000, [](const CarController& c) { return c.MinRPM(); }, 7000},
        {"Engine", "MaxMotorTorque", -300,
         [](const CarController& c) { return c.Engine.MaxMotorTorque; }, 0},
        {"Engine", "CutOffTime", -1, [](const CarController& c) { return c.Engine.CutOffTime; }, 0},
        {"Gearbox", "ChangeUpGearTime", -0.3,
         [](const CarController& c) { return c.Gearbox.ChangeUpGearTime; }, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row edits a fresh copy of the template, so one bad setting does not carry over into
        // the next row.
        nlohmann::json tree = engine::Assets::LoadTemplate("car_road")->tree();
        for (auto& component : tree["components"])
            if (component["type"] == "CarController") component[c.record][c.field] = c.value;
        // The capture must exist before Build, because the settings are checked while the car is
        // being created.
        engine::LogCapture log;
        engine::GameObject* go =
            engine::SceneSerializer::Build(tree, nullptr, "bad" + std::to_string(n++));
        auto* bad = go ? go->GetComponent<CarController>() : nullptr;
        ASSERT_NE(bad, nullptr) << c.field;
        EXPECT_FLOAT_EQ(c.read(*bad), c.expected) << c.field;
        const std::string name = std::string(c.record) + "." + c.field;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, name), 1) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;  // nothing else is wrong
        engine::Object::Destroy(go);
    }
    // The shipped car is fine as it is: nothing is changed or logged.
    engine::LogCapture log;
    ASSERT_NE(SpawnCar({0.0f, 0.05f, 20.0f}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CarTest, TrailerConnectorComesIntoReachOnlyOnItsLayer) {
    const int connectorLayer = 12;
    // The mask has one bit per layer, so layer 12 is 1 << 12; Other stays on its default layer and
    // does not match.
    car->TrailerConnectorMask = engine::LayerMask(1 << connectorLayer);
    auto* trailerGo = engine::GameObject::Create("Trailer");
    trailerGo->AddComponent<engine::Rigidbody>();
    auto* connectorGo = engine::GameObject::Create("Connector", trailerGo->transform());
    connectorGo->SetLayer(connectorLayer);
    auto* connector = connectorGo->AddComponent<engine::BoxCollider>();
    connector->SetIsTrigger(true);
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider>();

    // The trigger callbacks are called directly, so reach can be tested without moving bodies or
    // stepping physics.
    car->OnTriggerEnter(*other);  // not a connector layer
    EXPECT_FALSE(car->CanConnectTrailer());
    car->OnTriggerEnter(*connector);
    EXPECT_TRUE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), nullptr);  // a body without a trailer controller
    car->OnTriggerExit(*connector);
    EXPECT_FALSE(car->CanConnectTrailer());

    int events = 0;
    car->OnConnectTrailer.Add([&] { ++events; });
    car->TryConnectDisconnectTrailer();  // nothing in reach: nothing happens
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace vehicletest
