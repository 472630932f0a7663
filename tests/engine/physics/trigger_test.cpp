#include "PhysicsTestUtil.h"

using namespace engine;
using phystest::ReportCounter;

namespace {

class TriggerTest : public phystest::PhysicsTest {
protected:
    // A 4 m trigger cube centred at the origin.
    GameObject* Zone() {
        auto* zone = GameObject::Create("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({4.0f, 4.0f, 4.0f});
        box->SetIsTrigger(true);
        return zone;
    }
    Rigidbody* Mover(const char* name, Vec3 at, Vec3 velocity) {
        Rigidbody* rb = DynamicBox(name, at, {0.5f, 0.5f, 0.5f});
        rb->SetUseGravity(false);
        rb->SetVelocity(velocity);
        return rb;
    }
};

TEST_F(TriggerTest, CountsEntersAndExitsIncludingABodyDestroyedInside) {
    GameObject* zone = Zone();
    auto* seen = zone->AddComponent<ReportCounter>();
    Rigidbody* through = Mover("Through", {-5.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    auto* throughSeen = through->gameObject()->AddComponent<ReportCounter>();
    Rigidbody* stays = Mover("Stays", {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    Steps(30);  // 0.6 s: "Through" went x -5 -> 1, "Stays" z -5 -> -2 (inside from -2.25)
    EXPECT_EQ(seen->triggerEnters, 2);
    EXPECT_EQ(seen->triggerExits, 0);
    EXPECT_EQ(throughSeen->triggerEnters, 1);
    ASSERT_EQ(throughSeen->triggerOthers.size(), 1u);
    EXPECT_EQ(throughSeen->triggerOthers[0], zone->GetComponent<BoxCollider>());
    EXPECT_EQ(through->velocity().x, 10.0f) << "triggers do not push";
    stays->SetVelocity(Vec3::Zero());
    Steps(30);  // "Through" leaves at x = 2.25
    EXPECT_EQ(seen->triggerExits, 1);
    EXPECT_EQ(throughSeen->triggerExits, 1);
    Object::Destroy(stays->gameObject());
    Steps(1);
    EXPECT_EQ(seen->triggerEnters, 2);
    EXPECT_EQ(seen->triggerExits, 2);
    Steps(10);
    EXPECT_EQ(seen->triggerExits, 2);
}

TEST_F(TriggerTest, DeactivatingAnObjectInsideSendsExitAndReactivatingEntersAgain) {
    GameObject* zone = Zone();
    auto* seen = zone->AddComponent<ReportCounter>();
    Rigidbody* rb = Mover("Inside", Vec3::Zero(), Vec3::Zero());
    Steps(2);
    ASSERT_EQ(seen->triggerEnters, 1);
    rb->gameObject()->SetActive(false);
    EXPECT_EQ(seen->triggerExits, 1);
    rb->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_EQ(seen->triggerEnters, 2);
}

TEST_F(TriggerTest, TriggerOnAMovingBodyAndTriggerPairs) {
    // A static solid and a static trigger next to each other never talk.
    Zone()->AddComponent<ReportCounter>();
    auto* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    auto* wallSeen = wall->AddComponent<ReportCounter>();
    // A kinematic body carrying a trigger sensor passes a static trigger and the wall.
    auto* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetPosition({-6.0f, 0.0f, 0.0f});
    auto* s = sensor->AddComponent<SphereCollider>();
    s->SetIsTrigger(true);
    auto* rb = sensor->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* sensorSeen = sensor->AddComponent<ReportCounter>();
    Steps(2);
    EXPECT_EQ(wallSeen->triggerEnters, 0);
    for (int i = 0; i < 30; ++i) {
        rb->MovePosition(rb->position() + Vec3(0.2f, 0.0f, 0.0f));
        Steps(1);
    }
    // Entered the zone (a trigger pair with one body) and the wall.
    EXPECT_EQ(sensorSeen->triggerEnters, 2);
    EXPECT_EQ(wallSeen->triggerEnters, 1);
    EXPECT_EQ(wallSeen->enters, 0) << "trigger contacts are not collisions";
}

TEST_F(TriggerTest, SolidChildOfABodyAndItsTriggerChildAreSeparate) {
    Ground(0.0f);
    auto* zone = Zone();
    zone->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* zoneSeen = zone->AddComponent<ReportCounter>();
    // Body with a solid box and a big trigger sphere child: the trigger neither lifts the body
    // off the ground nor counts its own body.
    Rigidbody* body = DynamicBox("Body", {0.0f, 0.5f, 0.0f});
    auto* bubble = GameObject::Create("Bubble", body->transform());
    auto* sphere = bubble->AddComponent<SphereCollider>();
    sphere->SetRadius(3.0f);
    sphere->SetIsTrigger(true);
    Steps(20);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
    // Zone (static trigger) overlaps the solid box and the bubble: the pair with the bubble is
    // trigger vs trigger with a body on one side.
    EXPECT_EQ(zoneSeen->triggerEnters, 2);
}

}  // namespace
