/*
 * Fires rays, sphere casts and overlap tests at colliders in hand-picked places, so that every
 * expected distance, point and normal can be worked out on paper. The fixture's helper supplies
 * static boxes, and tests that need other shapes, a body or a trigger build them inline. Queries
 * run right after the objects are set up, with no simulation step in between. One test changes the
 * global trigger switch and has to put it back, because that state is shared by later queries.
 */
#include <array>

#include "PhysicsTestUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

class QueryTest : public phystest::PhysicsTest {
protected:
    // The object gets no Rigidbody, so the box is static. With the default size its faces lie 0.5
    // from the centre, which is why a box at z = 5 is hit at 4.5.
    BoxCollider* StaticBox(const char* name, Vec3 at, int layer, Vec3 size = Vec3::One()) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(QueryTest, RaycastHitsOnlyTheLayersInTheMask) {
    BoxCollider* near = StaticBox("Near", {0.0f, 0.0f, 5.0f}, 8);
    BoxCollider* mid = StaticBox("Mid", {0.0f, 0.0f, 10.0f}, 9);
    BoxCollider* far = StaticBox("Far", {0.0f, 0.0f, 15.0f}, 10);
    // A null expected collider stands for a miss, and the distance is then not compared.
    struct Case {
        int mask;
        Collider* expected;
        float distance;
    };
    // Bit n of the mask admits layer n. With 1 << 9 the ray passes through the box on layer 8 and
    // stops at 10 - 0.5 = 9.5; with 1 << 0 it finds nothing, as the boxes are on layers 8 to 10.
    const Case cases[] = {
        {Physics::kAllLayers, near, 4.5f}, {1 << 9, mid, 9.5f},     {1 << 10, far, 14.5f},
        {(1 << 9) | (1 << 10), mid, 9.5f}, {1 << 0, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, 100.0f, c.mask);
        EXPECT_EQ(got, c.expected != nullptr) << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.collider, c.expected) << c.mask;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        // The ray starts at the origin and runs along +Z, so the z of the hit point equals the
        // distance.
        EXPECT_EQ(hit.point, Vec3(0.0f, 0.0f, c.distance));
        EXPECT_EQ(hit.normal, Vec3::Back());
        EXPECT_EQ(hit.transform, c.expected->transform());
    }
    // The mask leaves out layer 9, so the middle box must be missing and the other two must come
    // back in order of distance.
    auto all = Physics::RaycastAll(Vec3::Zero(), Vec3::Forward(), 100.0f, (1 << 8) | (1 << 10));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    // maxDistance cuts off, and the default mask skips "Ignore Raycast".
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), 4.4f));
    // The ray that used to stop at 4.5 now has to pass through this box and reach the next one.
    near->gameObject()->SetLayer(2);
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider, mid);
}

// The boxes are created out of distance order, so results in creation order would fail. Three are
// in line but the buffer holds two: the return value is the number written, and the farthest hit,
// A, is the one dropped.
TEST_F(QueryTest, NonAllocFillsTheCallersBufferNearestFirst) {
    StaticBox("A", {0.0f, 0.0f, 15.0f}, 0);
    BoxCollider* b = StaticBox("B", {0.0f, 0.0f, 5.0f}, 0);
    BoxCollider* c = StaticBox("C", {0.0f, 0.0f, 10.0f}, 0);
    std::array<RaycastHit, 2> buffer;
    EXPECT_EQ(Physics::RaycastNonAlloc(Vec3::Zero(), Vec3::Forward(), buffer), 2);
    EXPECT_EQ(buffer[0].collider, b);
    EXPECT_EQ(buffer[1].collider, c);
    std::array<Collider*, 8> found{};
    // B ends at z = 5.5 and C begins at 9.5, both 2.0 from the centre, so a radius of 2.1 just
    // reaches them. A is 7 away.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 7.5f}, 2.1f, found), 2);
}

TEST_F(QueryTest, IgnoreBodySkipsTheCarsOwnColliders) {
    Ground(0.0f);
    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    car->AddComponent<BoxCollider>()->SetSize({2.0f, 0.5f, 4.0f});
    auto* wheel = GameObject::Create("WheelArch", car->transform());
    wheel->transform()->SetLocalPosition({0.8f, -0.3f, 1.2f});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // The start, world (0.8, 1, 1.2), is inside the car's box, which a ray therefore does not
    // report. The arch sphere is centred at y = 0.7 with its top at 0.9, so it is hit first, and
    // although it sits on a child object it reports the parent's body.
    const Vec3 from = car->transform()->TransformPoint({0.8f, 0.0f, 1.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, Vec3::Down(), hit, 5.0f));
    EXPECT_EQ(hit.rigidbody, rb) << "the arch sphere is in the way";
    ASSERT_TRUE(Physics::Raycast(from, Vec3::Down(), hit, 5.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::UseGlobal, rb));
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With both car colliders skipped, the ray falls from y = 1 to the ground at 0. The sphere
    // cast below stops one radius earlier, at 0.9.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
    ASSERT_TRUE(Physics::SphereCast(from, 0.1f, Vec3::Down(), hit, 5.0f,
                                    Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::UseGlobal, rb));
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);
    // The sphere reaches down to y = 0.4, clear of the ground, so only the car's two colliders
    // could be found.
    auto around = Physics::OverlapSphere(from, 0.6f, Physics::kAllLayers,
                                         QueryTriggerInteraction::UseGlobal, rb);
    EXPECT_TRUE(around.empty());
    EXPECT_EQ(Physics::OverlapSphere(from, 0.6f).size(), 2u);
}

TEST_F(QueryTest, TriggerCollidersFollowTheTriggerRule) {
    BoxCollider* zone = StaticBox("Zone", {0.0f, 0.0f, 5.0f}, 0);
    zone->SetIsTrigger(true);
    BoxCollider* wall = StaticBox("Wall", {0.0f, 0.0f, 10.0f}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider, zone) << "triggers are hit by default";
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, Mathf::Infinity,
                                 Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    // This switch decides for queries that pass UseGlobal or nothing; an explicit Ignore or
    // Collide overrides it.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, Mathf::Infinity,
                                 Physics::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, zone);
    Physics::queriesHitTriggers = true;
}

// The ray must not report the box's far face at z = 1 either. The ball behind it, with its front
// at 5 - 0.5 = 4.5, proves that the ray carries on.
TEST_F(QueryTest, RaysStartingInsideAColliderDoNotHitIt) {
    BoxCollider* box = StaticBox("Box", Vec3::Zero(), 0, {2.0f, 2.0f, 2.0f});
    auto* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    ball->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit));
    EXPECT_NE(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(QueryTest, ShapesAnswerExactly) {
    auto* go = GameObject::Create("Shapes");
    go->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    go->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    go->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);  // scaled: 1
    cap->SetHeight(3.0f);  // scaled: 6, along local Z = world X after the turn
    cap->SetDirection(2);
    RaycastHit hit;
    // Down onto the middle of the capsule: top at y = 1.
    ASSERT_TRUE(cap->Raycast(Ray({1.5f, 5.0f, 0.0f}, Vec3::Down()), hit, 10.0f));
    // The straight part runs from x = -2 to 2 (half height 3 less radius 1), so x = 1.5 meets the
    // side and not a cap: 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // Along the axis onto the cap end: x = 3.
    ASSERT_TRUE(Physics::Raycast({10.0f, 0.0f, 0.0f}, Vec3::Left(), hit));
    EXPECT_NEAR(hit.point.x, 3.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vec3::Right());
    EXPECT_EQ(cap->ClosestPoint({0.0f, 5.0f, 0.0f}), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(cap->ClosestPoint({0.5f, 0.0f, 0.0f}), Vec3(0.5f, 0.0f, 0.0f)) << "inside";
    const Bounds b = cap->bounds();
    EXPECT_NEAR(b.Size().x, 6.0f, 0.05f);
    EXPECT_NEAR(b.Size().y, 2.0f, 0.05f);
}

TEST_F(QueryTest, SphereCastAndOverlapSphere) {
    Ground(0.0f);
    StaticBox("Crate", {3.0f, 0.5f, 0.0f}, 0);
    RaycastHit hit;
    // The distance is how far the sphere's centre travels, 10 - 0.5, while the hit point is the
    // contact on the surface.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 10.0f, 0.0f}, 0.5f, Vec3::Down(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Sideways along the floor: the crate's face at x = 2.5 stops a 0.4 sphere at x = 2.1.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.5f, 0.0f}, 0.4f, Vec3::Right(), hit, 10.0f,
                                    Physics::kAllLayers, QueryTriggerInteraction::UseGlobal));
    EXPECT_NEAR(hit.distance, 2.1f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // The crate's top is at y = 1, a gap of 0.5 from the centre, so the two radii bracket first
    // contact.
    EXPECT_EQ(Physics::OverlapSphere({3.0f, 1.5f, 0.0f}, 0.49f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({3.0f, 1.5f, 0.0f}, 0.51f).size(), 1u);
    // From the crate's centre, 0.6 reaches y = -0.1, so the ground counts as well.
    EXPECT_EQ(Physics::OverlapSphere({3.0f, 0.5f, 0.0f}, 0.6f).size(), 2u);
    // This sphere lies wholly inside the crate and touches no face: overlap tests the volume.
    EXPECT_TRUE(Physics::CheckSphere({3.0f, 0.5f, 0.0f}, 0.1f));
}

TEST_F(QueryTest, MeshAndTerrainAreHitWhereTheirSurfaceIs) {
    auto* ramp = GameObject::Create("Ramp");
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // A quad from (0,0,0) rising to y = 2 at z = 4.
    ASSERT_TRUE(mesh->SetMesh({{-1, 0, 0}, {1, 0, 0}, {1, 2, 4}, {-1, 2, 4}}, {0, 2, 1, 0, 3, 2}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 2.0f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    // The surface is y = z / 2, so z = 2 gives y = 1 and the upward normal is (0, 2, -1) /
    // sqrt(5).
    EXPECT_NEAR(hit.normal.y, 2.0f / std::sqrt(5.0f), 1e-4f);

    auto* land = GameObject::Create("Land");
    // Far from the ramp, so that neither shape can catch a ray meant for the other.
    land->transform()->SetPosition({100.0f, 0.0f, 100.0f});
    auto* terrain = land->AddComponent<TerrainCollider>();
    // 3x3 samples over 10 x 10 m, heights 0..1 scaled by 4; a bump in the middle.
    ASSERT_TRUE(terrain->SetHeights(3, {10.0f, 4.0f, 10.0f}, {0, 0, 0, 0, 1, 0, 0, 0, 0.5f}));
    // Samples are 5 m apart, so the middle one is at (105, 105) with height 1 * 4. The last
    // sample, 0.5 * 4 = 2, is the far corner, probed 1 mm inside the edge.
    ASSERT_TRUE(Physics::Raycast({105.0f, 10.0f, 105.0f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({110.0f - 1e-3f, 10.0f, 110.0f - 1e-3f}, Vec3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 2e-3f);
    EXPECT_FALSE(Physics::Raycast({120.0f, 10.0f, 105.0f}, Vec3::Down(), hit)) << "off the edge";
}

}  // namespace
