/*
 * Checks how mesh and terrain colliders take in geometry: bad input is refused, a hull can be
 * replaced while it is in contact, large point sets stay accurate, and a non-convex mesh still
 * works on a moving body. Results are judged from outside, by where bodies come to rest, by rays
 * and by logged messages. Meshes are mostly built with BoxCloud, whose size fixes the expected
 * resting height.
 */
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

class MeshColliderTest : public phystest::PhysicsTest {};

// Corners of an axis-aligned box of the given half size, plus points inside it.
std::vector<Vec3> BoxCloud(Vec3 h) {
    std::vector<Vec3> v;
    // The three bits of i choose the sign on each axis, so i = 5 gives (+x, -y, +z). These eight
    // corners define the hull.
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Sine and cosine stay within 1, and the factor 0.9 keeps these points strictly inside, so
    // they must not affect the hull.
    for (int i = 0; i < 50; ++i)
        v.push_back(
            Vec3(h.x * std::sin(i * 1.3f), h.y * std::cos(i * 0.7f), h.z * std::sin(i * 2.1f)) *
            0.9f);
    return v;
}

TEST_F(MeshColliderTest, BadMeshesAreRefusedAndThePreviousOneKept) {
    Ground(0.0f);
    auto* go = GameObject::Create("Hull");
    go->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetConvex(true);
    ASSERT_TRUE(mesh->SetMesh(BoxCloud({0.5f, 0.25f, 0.5f}), {}));
    auto* rb = go->AddComponent<Rigidbody>();
    LogCapture log;
    // The four refusals in turn: no vertices, an index of 5 with only three vertices, an index
    // count that is not a multiple of three, and a NaN coordinate.
    EXPECT_FALSE(mesh->SetMesh({}, {}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 5}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}));
    EXPECT_FALSE(mesh->SetMesh({{0, std::nanf(""), 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error, "MeshCollider"), 4);
    // 8 corners plus 50 inner points: the first mesh is still in place.
    EXPECT_EQ(mesh->vertices().size(), 58u);
    // The kept hull still works: the body lands on it.
    Steps(150);
    EXPECT_NEAR(rb->position().y, 0.25f, 0.02f);

    auto* land = GameObject::Create("Land")->AddComponent<TerrainCollider>();
    // Refused for a resolution of 1, then for 2 heights where 3 x 3 = 9 are needed, then for a
    // width of zero.
    EXPECT_FALSE(land->SetHeights(1, {10, 1, 10}, {0.0f}));
    EXPECT_FALSE(land->SetHeights(3, {10, 1, 10}, {0.0f, 1.0f}));
    EXPECT_FALSE(land->SetHeights(2, {0, 1, 10}, {0, 0, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error, "TerrainCollider"), 3);
    // No call has succeeded, so this is the resolution the component began with.
    EXPECT_EQ(land->resolution(), 2);
}

TEST_F(MeshColliderTest, RebuildingAHullOnABodyKeepsItsContactsAndMassProperties) {
    Ground(0.0f);
    auto* go = GameObject::Create("Car");
    // The centre is exactly one half height above the ground, so the car starts out resting on it.
    go->transform()->SetPosition({0.0f, 0.3f, 0.0f});
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetConvex(true);
    mesh->SetMesh(BoxCloud({1.0f, 0.3f, 2.0f}), {});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1200.0f);
    auto* seen = go->AddComponent<phystest::ReportCounter>();
    Steps(50);
    ASSERT_EQ(seen->enters, 1);
    // A dent: squash the nose a little, as a damage pass would.
    auto dented = mesh->vertices();
    // Pulls the nose back from z = 2 to z = 1.5. The hull then spans -2 to 1.5, which moves its
    // centre to about z = -0.25.
    for (Vec3& v : dented)
        if (v.z > 1.5f) v.z = 1.5f;
    mesh->SetMesh(dented, {});
    Steps(5);
    EXPECT_EQ(seen->enters, 1) << "no fresh Enter after the rebuild";
    EXPECT_EQ(seen->exits, 0);
    EXPECT_NEAR(rb->position().y, 0.3f, 0.02f);
    EXPECT_LT(rb->centerOfMass().z, 0.0f) << "the shortened nose moved the centre back";
    RaycastHit hit;
    // The dented nose is 3.5 from the ray's start, so a reach of 3.4 must miss. The old nose, 3.0
    // away, would still have been hit.
    EXPECT_FALSE(mesh->Raycast(Ray({0.0f, 0.3f, 5.0f}, Vec3::Back()), hit, 3.4f));
    ASSERT_TRUE(mesh->Raycast(Ray({0.0f, 0.3f, 5.0f}, Vec3::Back()), hit, 10.0f));
    EXPECT_NEAR(hit.point.z, 1.5f, 0.01f);
}

TEST_F(MeshColliderTest, LargeMeshHullStaysOnTheTrueSurface) {
    // 2,000 points on a unit sphere: bigger meshes are reduced to their extreme points, which
    // must still describe the sphere closely from every side.
    std::vector<Vec3> v;
    for (int i = 0; i < 2000; ++i) {
        // Equal steps in y cover equal areas of a sphere, and the constant turn per point spreads
        // them round it without gaps.
        const float y = 1.0f - 2.0f * (i + 0.5f) / 2000.0f;
        const float r = std::sqrt(1.0f - y * y);
        v.emplace_back(std::cos(2.4f * i) * r, y, std::sin(2.4f * i) * r);
    }
    auto* mesh = GameObject::Create("Ball")->AddComponent<MeshCollider>();
    mesh->SetConvex(true);
    ASSERT_TRUE(mesh->SetMesh(v, {}));
    for (int k = 0; k < 26; ++k) {
        // Varied yaw and pitch send the rays in from many sides, so a flat spot in the reduced
        // hull is likely to be found.
        const Vec3 dir = Quat::Euler(k * 37.0f, k * 61.0f, 0.0f) * Vec3::Forward();
        RaycastHit hit;
        ASSERT_TRUE(mesh->Raycast(Ray(dir * 5.0f, -dir), hit, 10.0f)) << k;
        EXPECT_NEAR(hit.distance, 4.0f, 0.06f) << k;  // surface within 6 cm of radius 1
    }
}

TEST_F(MeshColliderTest, NonConvexMeshOnADynamicBodyFallsBackToItsHull) {
    Ground(0.0f);
    auto* go = GameObject::Create("Concave");
    go->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* mesh = go->AddComponent<MeshCollider>();
    LogCapture log;
    // The two triangles use only vertices 0 to 3, the face at z = -0.5, and SetConvex is not
    // called. Resting at 0.5 therefore shows that a solid hull took their place.
    mesh->SetMesh(BoxCloud({0.5f, 0.5f, 0.5f}), {0, 1, 2, 1, 3, 2});
    auto* rb = go->AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_EQ(log.Count(LogLevel::Warning, "convex hull"), 1);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

}  // namespace
