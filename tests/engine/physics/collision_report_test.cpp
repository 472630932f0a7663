/*
 * Runs small scenes and checks which objects hear about a contact, how often, and what the report
 * says from each side. Scenes attach a ReportCounter to the objects of interest, advance whole
 * fixed steps with Steps, and then read the counters. Stored reports may be read only after the
 * Enter count has been asserted, because front() on an empty vector is undefined. The scenes cover
 * plain and compound bodies, kinematic and static pairs, ignored layers and bouncy materials.
 */
#include "PhysicsTestUtil.h"

using namespace engine;
using phystest::ReportCounter;

namespace {

class CollisionReportTest : public phystest::PhysicsTest {
protected:
    // The wall has no Rigidbody, which makes it static. It is 1 thick along z, so its near face
    // lies at z - 0.5.
    GameObject* Wall(float z) {
        auto* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0.0f, 0.0f, z});
        wall->AddComponent<BoxCollider>()->SetSize({10.0f, 10.0f, 1.0f});
        return wall;
    }
};

TEST_F(CollisionReportTest, CarHittingAWallSeesNormalVelocityAndImpulsePointingBackIntoIt) {
    GameObject* wall = Wall(3.0f);  // face at z = 2.5
    auto* wallSeen = wall->AddComponent<ReportCounter>();
    // The front of the car starts at z = 1, leaving a gap of 1.5. At 5 m/s it covers 0.1 per step
    // and arrives after about 15 steps, well inside the limit of 60.
    Rigidbody* car = DynamicBox("Car", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, 1000.0f);
    car->SetUseGravity(false);
    auto* carSeen = car->gameObject()->AddComponent<ReportCounter>();
    const float v = 5.0f;
    car->SetVelocity({0.0f, 0.0f, v});
    // Stops on the step that delivers Enter, so the car's velocity checked below is the one right
    // after the impact.
    for (int i = 0; i < 60 && carSeen->enters == 0; ++i) Steps(1);
    ASSERT_EQ(carSeen->enters, 1);
    ASSERT_EQ(wallSeen->enters, 1);

    const Collision& c = carSeen->enterReports.front();
    EXPECT_EQ(c.collider(), wall->GetComponent<BoxCollider>());
    // The wall has no body, so the report carries null here while the collider and object are
    // still filled in.
    EXPECT_EQ(c.rigidbody(), nullptr);
    EXPECT_EQ(c.gameObject(), wall);
    EXPECT_EQ(c.transform(), wall->transform());
    EXPECT_NEAR(c.relativeVelocity().x, 0.0f, 1e-4f);
    // Relative velocity is the other side's minus the receiver's: 0 - 5 = -5 for the car, and +5
    // for the wall.
    EXPECT_NEAR(c.relativeVelocity().z, -v, 1e-3f);
    ASSERT_GT(c.contactCount(), 0);
    for (const ContactPoint& p : c.contacts()) {
        EXPECT_NEAR(p.normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(p.point.z, 2.5f, 0.05f);
        EXPECT_EQ(p.thisCollider, car->GetComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, wall->GetComponent<BoxCollider>());
        // A contact may be reported while the shapes are still slightly apart, but by no more than
        // the contact offset.
        EXPECT_LE(p.separation, Physics::defaultContactOffset);
    }
    // The wall stopped a 1000 kg car doing 5 m/s: about 5000 N s towards -Z.
    EXPECT_LT(c.impulse().z, -1000.0f);
    EXPECT_NEAR(c.impulse().x, 0.0f, 1.0f);
    EXPECT_LT(car->velocity().z, 1.0f);

    // The wall sees everything mirrored.
    const Collision& w = wallSeen->enterReports.front();
    EXPECT_EQ(w.collider(), car->GetComponent<BoxCollider>());
    EXPECT_EQ(w.rigidbody(), car);
    EXPECT_EQ(w.gameObject(), car->gameObject());
    EXPECT_NEAR(w.relativeVelocity().z, v, 1e-3f);
    // The normal points towards the receiver, so the wall gets +Z where the car got -Z.
    EXPECT_NEAR(w.GetContact(0).normal.z, 1.0f, 1e-3f);
    EXPECT_NEAR(w.impulse().z, -c.impulse().z, 1e-2f);
}

TEST_F(CollisionReportTest, EnterStayExitFollowTheContact) {
    Ground(0.0f);
    // The box's bottom starts 0.1 above the ground, so the contact begins during the run and not
    // at its start.
    Rigidbody* box = DynamicBox("Box", {0.0f, 0.6f, 0.0f});
    auto* seen = box->gameObject()->AddComponent<ReportCounter>();
    for (int i = 0; i < 50 && seen->enters == 0; ++i) Steps(1);
    ASSERT_EQ(seen->enters, 1);
    // Taken as a baseline so that the check does not depend on whether the Enter step also sends a
    // Stay.
    const int before = seen->stays;
    Steps(10);
    EXPECT_EQ(seen->stays, before + 10) << "one Stay per step while touching";
    EXPECT_EQ(seen->exits, 0);
    // Moving the box away sends nothing by itself; the next step notices the lost contact. From y
    // = 5 it falls only about 5 cm in the five steps after that, so no new contact can form.
    box->SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(seen->exits, 1);
    const int stays = seen->stays;
    Steps(5);
    EXPECT_EQ(seen->stays, stays);
    EXPECT_EQ(seen->enters, 1);
}

TEST_F(CollisionReportTest, DisablingAColliderSendsExitAtOnce) {
    GameObject* ground = Ground(0.0f);
    auto* groundSeen = ground->AddComponent<ReportCounter>();
    Rigidbody* box = DynamicBox("Box", {0.0f, 0.5f, 0.0f});
    Steps(3);
    ASSERT_EQ(groundSeen->enters, 1);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step runs between disabling and this check: Exit must arrive from within SetEnabled.
    EXPECT_EQ(groundSeen->exits, 1);
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(groundSeen->enters, 2);
    // Destroying the object must also close the contact, here within the next step. The box
    // pointer must not be used afterwards.
    Object::Destroy(box->gameObject());
    Steps(1);
    EXPECT_EQ(groundSeen->exits, 2);
}

TEST_F(CollisionReportTest, CompoundBodyReportsWhichChildTouchedAndBothObjectsHearOnce) {
    // A narrow post under the right half only.
    auto* post = GameObject::Create("Post");
    post->transform()->SetPosition({1.0f, -0.5f, 0.0f});
    post->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
    auto* body = GameObject::Create("Body");
    body->transform()->SetPosition({0.0f, 0.55f, 0.0f});
    // The children have colliders but no Rigidbody of their own, so they become shapes of the
    // parent's body.
    auto* left = GameObject::Create("Left", body->transform());
    left->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    auto* leftBox = left->AddComponent<BoxCollider>();
    auto* right = GameObject::Create("Right", body->transform());
    right->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto* rightBox = right->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    // Support under the right side only would tip the body over; frozen rotation keeps it level
    // and the left child clear.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* bodySeen = body->AddComponent<ReportCounter>();
    auto* rightSeen = right->AddComponent<ReportCounter>();
    auto* leftSeen = left->AddComponent<ReportCounter>();
    Steps(10);
    ASSERT_EQ(bodySeen->enters, 1);
    // The body's object and the child that was touched each hear one Enter; the other child hears
    // none.
    EXPECT_EQ(rightSeen->enters, 1);
    EXPECT_EQ(leftSeen->enters, 0);
    const Collision& c = bodySeen->enterReports.front();
    EXPECT_EQ(c.collider(), post->GetComponent<BoxCollider>());
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_EQ(c.GetContact(0).thisCollider, rightBox);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);

    // Rays name the child too, with the body as rigidbody.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1.0f, 5.0f, 0.0f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, leftBox);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the child's collider but the body's transform, so code that needs the child
    // must go through the collider.
    EXPECT_EQ(hit.transform, body->transform());
    ASSERT_TRUE(Physics::Raycast({1.0f, 5.0f, 0.0f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, rightBox);
}

// Here the collider's object and the body's object are the same one, which must not be told twice.
TEST_F(CollisionReportTest, ColliderOnTheBodyObjectIsHeardOnce) {
    Ground(0.0f);
    Rigidbody* box = DynamicBox("Box", {0.0f, 0.5f, 0.0f});
    auto* seen = box->gameObject()->AddComponent<ReportCounter>();
    Steps(3);
    EXPECT_EQ(seen->enters, 1);
}

TEST_F(CollisionReportTest, NoReportsBetweenStaticsOrKinematicAndStatic) {
    GameObject* a = Ground(0.0f);
    auto* aSeen = a->AddComponent<ReportCounter>();
    auto* b = GameObject::Create("OverlappingStatic");
    // Spans y from -1 to 1 and so cuts into the ground. The kinematic box overlaps the ground as
    // well, but stands clear of this one.
    b->AddComponent<BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    auto* bSeen = b->AddComponent<ReportCounter>();
    Rigidbody* kin = DynamicBox("Kinematic", {3.0f, 0.0f, 0.0f});
    kin->SetIsKinematic(true);
    auto* kSeen = kin->gameObject()->AddComponent<ReportCounter>();
    Steps(10);
    EXPECT_EQ(aSeen->enters + bSeen->enters + kSeen->enters, 0);
    // A dynamic body touching both does report.
    DynamicBox("Dynamic", {3.0f, 1.2f, 0.0f});
    // The falling box starts 0.2 above the kinematic one, a drop of about 10 steps.
    Steps(20);
    EXPECT_EQ(kSeen->enters, 1);
}

TEST_F(CollisionReportTest, IgnoredLayersNeitherCollideNorReport) {
    GameObject* ground = Ground(0.0f);
    ground->SetLayer(9);
    Rigidbody* ghost = DynamicBox("Ghost", {0.0f, 2.0f, 0.0f});
    ghost->gameObject()->SetLayer(8);
    auto* seen = ghost->gameObject()->AddComponent<ReportCounter>();
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the rule belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_LT(ghost->position().y, -1.0f) << "fell through";
    EXPECT_EQ(seen->enters, 0);
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(CollisionReportTest, MaterialBouncinessCombinesAndBounces) {
    GameObject* ground = Ground(0.0f);
    auto mat = std::make_unique<PhysicMaterial>();
    mat->name = "rubber";
    mat->bounciness = 1.0f;
    // Maximum takes the larger of the two values, so the box's own surface cannot dampen the
    // bounce.
    mat->bounceCombine = PhysicMaterialCombine::Maximum;
    // Assets takes over ownership and mat is empty after the move, so the returned pointer is the
    // one to use from here on.
    auto* rubber = static_cast<PhysicMaterial*>(Assets::Add(std::move(mat)));
    ground->GetComponent<BoxCollider>()->SetMaterial(rubber);
    Rigidbody* ball = DynamicBox("Ball", {0.0f, 3.0f, 0.0f});
    // The bottom falls 2.5 m in about 36 steps. Measuring starts after 50, so the first drop
    // cannot count as a bounce; at rest the centre would be at 0.5.
    Steps(50);
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        highest = std::max(highest, ball->position().y);
    }
    EXPECT_GT(highest, 1.5f) << "bounced back up";
}

}  // namespace
