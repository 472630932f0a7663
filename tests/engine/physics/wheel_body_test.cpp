// Which body a wheel holds up: the wheels remember their body between steps, and must look
// again whenever the answer can change (re-parenting anywhere up the chain, a body added to
// or removed from an object in between).
#include "wheel_test_car.h"

using namespace engine;
using namespace wheeltest;

namespace {

class WheelBodyTest : public WheelWorldTest {
protected:
    static float Sprung(const Car& car, std::initializer_list<int> which) {
        float sum = 0.0f;
        for (int i : which) sum += car.wheels[i]->sprungMass();
        return sum;
    }
};

TEST_F(WheelBodyTest, AWheelHoldsUpWhicheverBodyIsAboveItNow) {
    Ground();
    Car a = MakeCar();
    Car b = MakeCar({10.0f, 0.0f, 0.0f});
    b.body->SetMass(2000.0f);
    // The front left wheel of a hangs below an axle object without a body of its own.
    GameObject* axle = GameObject::Create("Axle", a.transform());
    a.wheels[FL]->transform()->SetParent(axle->transform(), false);
    a.wheels[FL]->transform()->SetLocalPosition({-kHalfTrack, 0.0f, kHalfBase});
    Steps(5);
    ASSERT_NEAR(Sprung(a, {FL, FR, RL, RR}), kMass, 1.0f);

    // The axle moves to b: the wheel now carries part of b, and a stands on three.
    axle->transform()->SetParent(b.transform(), false);
    Steps(2);
    EXPECT_NEAR(Sprung(a, {FR, RL, RR}), kMass, 1.0f);
    EXPECT_NEAR(Sprung(b, {FL, FR, RL, RR}) + a.wheels[FL]->sprungMass(), 2000.0f, 1.0f);
    // Beside b's own front left wheel, it takes about half of that corner.
    EXPECT_NEAR(a.wheels[FL]->sprungMass(), b.wheels[FL]->sprungMass(), 1.0f);
    EXPECT_GT(a.wheels[FL]->sprungMass(), 150.0f);

    // The axle gets a body of its own: the wheel carries all of it and none of b.
    auto* axleBody = axle->AddComponent<Rigidbody>();
    axleBody->SetMass(30.0f);
    Steps(1);
    EXPECT_NEAR(a.wheels[FL]->sprungMass(), 30.0f, 0.01f);
    EXPECT_NEAR(Sprung(b, {FL, FR, RL, RR}), 2000.0f, 1.0f);

    // Its body removed, the wheel is b's again.
    Object::DestroyImmediate(axleBody);
    Steps(1);
    EXPECT_NEAR(Sprung(b, {FL, FR, RL, RR}) + a.wheels[FL]->sprungMass(), 2000.0f, 1.0f);

    // Without any body above them a's wheels touch nothing.
    Object::DestroyImmediate(a.body);
    Steps(1);
    for (int i : {FR, RL, RR}) EXPECT_FALSE(a.wheels[i]->isGrounded()) << i;
    EXPECT_TRUE(a.wheels[FL]->isGrounded());
}

}  // namespace
