// Cars at rest sleep with their body and wake for anything that could move them: parked on a
// slope, woken by input, contact, a car driving in, a reset, a repair and a ground removed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/wheel_test_car.h"

namespace wheeltest {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Quat;
using engine::Vec3;

// Fixture shared by the sleep tests. A car's state is read from its first wheel, and the ground,
// cars and stepping come from the base fixture.
class WheelSleepTest : public WheelWorldTest {
protected:
    // The sleep switch is static, so it outlives a test. Restoring it here covers the test that
    // turns it off, even when an ASSERT ends that test early.
    ~WheelSleepTest() override { engine::Physics::wheelVehiclesSleep = true; }
    static bool Asleep(const Car& car) { return car.wheels[0]->vehicleAsleep(); }
    // Steps until the car sleeps; false when it has not within `seconds`.
    bool SleepWithin(const Car& car, float seconds) {
        // The state is read after each step, so this returns on the first step that ends asleep.
        // At 0.013 s a step, 3 s allows 231 steps.
        for (int i = 0; i < StepsFor(seconds); ++i) {
            Steps(1);
            if (Asleep(car)) return true;
        }
        return false;
    }
};

TEST_F(WheelSleepTest, ParkedOnATenDegreeSlopeItSleepsAndStaysPutForAMinute) {
    // The same tilt that Ground builds from its angle, so the car stands flush with the slope,
    // nose downhill.
    const Quat tilt = Quat::AngleAxis(10.0f, Vec3::Right());
    Ground(10.0f);
    Car car = MakeCar({}, tilt);
    car.Brake(2000.0f, {RL, RR});  // the hand brake
    // A fatal check, because the drift measured below means nothing for a car that never fell
    // asleep.
    ASSERT_TRUE(SleepWithin(car, 3.0f));
    EXPECT_TRUE(car.body->IsSleeping());
    const Vec3 start = car.position();
    Steps(StepsFor(60.0f));
    EXPECT_TRUE(Asleep(car));
    EXPECT_LT((car.position() - start).Magnitude(), 0.01f);
    for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());  // read-outs kept
}

TEST_F(WheelSleepTest, OnTheSlopeOnlyTheCarWithTheHandBrakeSleeps) {
    const Quat tilt = Quat::AngleAxis(10.0f, Vec3::Right());
    Ground(10.0f);
    Car held = MakeCar({}, tilt);
    held.Brake(2000.0f, {RL, RR});
    // X is the tilt axis, so moving 10 m along it keeps the second car on the same ground plane.
    Car free = MakeCar({10.0f, 0.0f, 0.0f}, tilt);
    // Lets both cars settle on their springs first, so the drop after placing is not counted as
    // rolling.
    Steps(StepsFor(0.5f));
    const Vec3 freeStart = free.position();
    bool freeSlept = false;
    for (int i = 0; i < StepsFor(5.0f); ++i) {
        Steps(1);
        // Accumulated over all the steps, so even a single step asleep is caught.
        freeSlept = freeSlept || Asleep(free);
    }
    EXPECT_TRUE(Asleep(held));
    EXPECT_FALSE(freeSlept);
    // Free rolling at g sin(10°), about 1.7 m/s², would cover some 21 m in 5 s from rest, so 5 m
    // leaves wide room for losses.
    EXPECT_GT((free.position() - freeStart).Magnitude(), 5.0f);  // rolled down
}

TEST_F(WheelSleepTest, SwitchedOffOrWithoutASleepThresholdNoCarSleeps) {
    Ground();
    Car car = MakeCar();
    Car other = MakeCar({10.0f, 0.0f, 0.0f});
    other.body->SetSleepThreshold(0.0f);
    ASSERT_TRUE(SleepWithin(car, 3.0f));
    EXPECT_FALSE(Asleep(other));
    engine::Physics::wheelVehiclesSleep = false;
    Steps(1);
    // The switch has to reach a car that is already asleep, within one step; the 3 s that follow
    // show it does not doze off again.
    EXPECT_FALSE(Asleep(car));
    Steps(StepsFor(3.0f));
    EXPECT_FALSE(Asleep(car));
    EXPECT_FALSE(car.body->IsSleeping());
}

// What is done to a sleeping car, and whether it shows the car was woken.
struct WakeCase {
    const char* name;
    // Takes the base fixture because WheelWake is declared after this struct, which is its
    // parameter type.
    std::function<void(WheelSleepTest&, Car&)> act;
    float seconds;  // stepped after the act
    std::function<void(const Car&, const Vec3& start)> check;
};

class WheelWake : public WheelSleepTest, public ::testing::WithParamInterface<WakeCase> {
public:
    using WheelSleepTest::Steps;
    GameObject* MakeBox(const Vec3& at, const Vec3& size, float mass) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }
    Car MakeOtherCar(const Vec3& at) { return MakeCar(at); }
    // The deck under the car, set by the test body. Public so that an act, a lambda outside the
    // class, can reach it.
    GameObject* ramp = nullptr;
};

TEST_P(WheelWake, WakesAndMoves) {
    const WakeCase& c = GetParam();
    // The parked car stands on a raised deck (which one case removes), 2 m above the ground.
    Ground();
    ramp = GameObject::Create("Deck");
    // The 1 m thick deck is centred at 1.5 m, which puts its top at 2 m, the height given to
    // MakeCar below. Change them together.
    ramp->transform()->SetPosition({0.0f, 1.5f, 0.0f});
    ramp->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 1.0f, 60.0f});
    Car car = MakeCar({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(SleepWithin(car, 3.0f));
    const Vec3 start = car.position();
    c.act(*this, car);
    // Waking is checked after exactly one step, since a case such as "repair" may let the car fall
    // asleep again later.
    Steps(1);
    EXPECT_FALSE(Asleep(car)) << "still asleep the step after";
    EXPECT_FALSE(car.body->IsSleeping());
    Steps(StepsFor(c.seconds));
    c.check(car, start);
}

const WakeCase kWakeCases[] = {
    {"throttle",
     [](WheelSleepTest&, Car& car) {
         car.Motor(400.0f, {RL, RR});
     },
     1.0f,
     [](const Car& car, const Vec3& start) {
         // 800 N m in total over a 0.34 m radius pushes with about 2,350 N, or 1.7 m/s² on 1,400
         // kg: roughly 0.8 m in 1 s, against the 0.3 m asked.
         EXPECT_GT(Vec3::Dot(car.position() - start, car.forward()), 0.3f);
     }},
    {"steer", [](WheelSleepTest&, Car& car) { car.Steer(20.0f); }, 0.5f,
     [](const Car& car, const Vec3&) {
         for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());
     }},
    {"reset",
     [](WheelSleepTest&, Car& car) {
         // 5 m along keeps the car on the deck, which reaches 30 m each way; the 1 m fall takes
         // about 0.45 s of the 2 s.
         car.transform()->SetPosition(car.transform()->position() + Vec3(0.0f, 1.0f, 5.0f));
     },
     2.0f,
     [](const Car& car, const Vec3& start) {
         // Dropped back onto the deck where it was put.
         EXPECT_NEAR(car.position().z, start.z + 5.0f, 0.05f);
         EXPECT_NEAR(car.position().y, start.y, 0.05f);
     }},
    {"repair", [](WheelSleepTest&, Car& car) { car.body->WakeUp(); }, 0.2f,
     [](const Car& car, const Vec3& start) {
         EXPECT_LT((car.position() - start).Magnitude(), 0.01f);  // woken, still parked
     }},
    {"deckRemoved",
     [](WheelSleepTest& t, Car&) {
         // The downcast holds because these cases are run only by the WheelWake test, which passes
         // itself as the fixture.
         Object::DestroyImmediate(static_cast<WheelWake&>(t).ramp);
         static_cast<WheelWake&>(t).ramp = nullptr;
     },
     1.0f,
     [](const Car& car, const Vec3& start) {
         EXPECT_LT(car.position().y, start.y - 1.5f);  // fell to the ground below
     }},
    {"massChanged", [](WheelSleepTest&, Car& car) { car.body->SetMass(2000.0f); }, 0.5f,
     [](const Car& car, const Vec3&) {
         // The wheels sit symmetrically about the centre of mass, so each carries a quarter: 350
         // kg before, 500 kg now.
         for (auto* w : car.wheels) EXPECT_NEAR(w->sprungMass(), 500.0f, 1.0f);  // new weight
     }},
};

INSTANTIATE_TEST_SUITE_P(Acts, WheelWake, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelSleepTest, ABoxDroppedOnTheRoofWakesItBeforeItLands) {
    Ground();
    Car car = MakeCar();
    ASSERT_TRUE(SleepWithin(car, 3.0f));
    // The body box is 0.8 m high and centred 0.4 m above the car's origin, so its top is 0.8 m
    // above it.
    const float roof = car.position().y + 0.8f;
    auto* box = GameObject::Create("Box");
    box->transform()->SetPosition({0.0f, roof + 2.0f, 0.0f});
    box->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    auto* boxBody = box->AddComponent<engine::Rigidbody>();
    boxBody->SetMass(200.0f);
    const float restY = car.position().y;
    bool awakeAtContact = false;
    for (int i = 0; i < StepsFor(1.5f); ++i) {
        Steps(1);
        // The box's centre is 0.3 m above the roof when they touch, so sampling starts 5 cm before
        // contact.
        if (!awakeAtContact && boxBody->position().y < roof + 0.35f) awakeAtContact = !Asleep(car);
    }
    EXPECT_TRUE(awakeAtContact);
    EXPECT_GT(boxBody->position().y, roof);  // resting on the roof
    // 200 kg more on four 35 kN/m springs: about 1.4 cm lower.
    EXPECT_LT(car.position().y, restY - 0.007f);
}

TEST_F(WheelSleepTest, ACarDrivingIntoItWakesAndShovesIt) {
    Ground();
    Car parked = MakeCar();
    ASSERT_TRUE(SleepWithin(parked, 3.0f));
    const Vec3 start = parked.position();
    Car driver = MakeCar({0.0f, 0.0f, -20.0f});
    // 30 km/h in m/s. No motor torque is set, so the car coasts the 15.8 m gap in about 1.9 s of
    // the 4 s.
    driver.body->SetVelocity({0.0f, 0.0f, 30.0f / 3.6f});
    bool awakeAtContact = false;
    for (int i = 0; i < StepsFor(4.0f); ++i) {
        Steps(1);
        // Both bodies are 4.2 m long, so they touch with the driver at z = -4.2. A step covers
        // about 0.11 m, so the first sample may fall just before or just after contact.
        if (!awakeAtContact && driver.position().z > -4.25f) awakeAtContact = !Asleep(parked);
    }
    EXPECT_TRUE(awakeAtContact);
    EXPECT_GT(parked.position().z - start.z, 0.5f);
}

}  // namespace
}  // namespace wheeltest
