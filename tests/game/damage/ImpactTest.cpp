// Impacts on a small synthetic vehicle: two 11 x 11 panels, one at the front (z = +2) and one
// at the rear (z = -2), so the centre sits at the origin. Covers taking in collisions, the
// queue, the impact arithmetic, the dent, part damage and the settings that cannot work.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/ImpactMath.h"
#include "game/damage/LocalNormals.h"
#include "game/damage/VehicleDamageController.h"
#include "game/vehicle/VehicleController.h"

namespace {

using engine::Vec3;
using Vexa::CollisionRecord;
using Vexa::DamageData;
using Vexa::VehicleDamageController;

// A square grid in the XY plane, `n` x `n` points `step` apart, centred on the origin, facing
// +Z (the outside of a front panel).
std::shared_ptr<engine::Mesh> Grid(int n, float step) {
    // Vertices run row by row, so point (i, j) has index j * n + i. The middle one is 60 in an 11
    // x 11 grid and 12 in a 5 x 5 grid, and tests below rely on those indices.
    auto mesh = std::make_shared<engine::Mesh>("grid");
    std::vector<Vec3> verts;
    // Half the side length: 11 points 0.1 apart span 1.0, so the coordinates run from -0.5 to 0.5.
    const float half = (n - 1) * step * 0.5f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) verts.push_back({i * step - half, j * step - half, 0.0f});
    std::vector<uint32_t> tris;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // The corners of one cell: a and b on the lower row, c and d above them. Both
            // triangles start at a, share the diagonal a-d and wind the same way, so their normals
            // agree.
            const uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
    mesh->SetVertices(verts);
    mesh->SetAllTriangles(tris);
    mesh->RecalculateNormals();
    return mesh;
}

engine::AnimationCurve Linear() {
    return engine::AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
}
// Stays at 1 from end to end, which takes distance out of the arithmetic.
engine::AnimationCurve Flat() {
    return engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// A head-on hit at the middle of the front panel at `speed`.
CollisionRecord FrontHit(float speed, int contacts = 1) {
    // Contacts lie 0.05 apart along x, so five of them reach x = 0.2 and all still land on the
    // panel, which ends at 0.5.
    CollisionRecord col;
    for (int i = 0; i < contacts; ++i)
        col.contacts.push_back({{0.05f * i, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}});
    col.relativeVelocity = {0.0f, 0.0f, -speed};
    return col;
}

// A ready-made hit for DoSetDamage or the queue, bypassing the thresholds of OnCollision. Force
// and normal both point inward, which gives the strongest facing, and the multiplier keeps its
// default.
DamageData HeadOn(float forceLength) {
    DamageData d;
    d.DamagePoint = {0.0f, 0.0f, 2.0f};
    d.DamageForce = {0.0f, 0.0f, -forceLength};
    d.SurfaceNormal = {0.0f, 0.0f, -1.0f};
    return d;
}

// Builds the vehicle, lets one frame run the discovery, then records each damage event. Tests feed
// hits in through OnCollision, the queue or DoSetDamage and compare the events, the queue and the
// vertex records.
class ImpactTest : public ::testing::Test {
protected:
    ImpactTest() {
        // Matches the time passed to rt.Frame below, so that one frame means one physics step. The
        // queue test counts on this.
        engine::Time::SetFixedDeltaTime(0.02f);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        rt.BeginLoading();
        root = engine::GameObject::Create("Vehicle");
        body = root->AddComponent<engine::Rigidbody>();
        // A round mass makes impulses easy to read: an impulse of 5000 gives a measure of 5.
        body->SetMass(1000.0f);
        // Without gravity the vehicle stays at the origin, so fixed points such as (0, 0, 2) still
        // lie on the front panel after several frames.
        body->SetUseGravity(false);
        root->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        vehicle = root->AddComponent<Vexa::VehicleController>();
        damage = root->AddComponent<VehicleDamageController>();
        damage->DamageDistanceCurve = Linear();
        // Noise would shift vertices by amounts that the expected depths do not include.
        damage->UseNoise = false;
        // The front panel is created before the rear one; the tests expect it as record 0 and the
        // rear as record 1.
        front = Panel("Front", 2.0f);
        Panel("Rear", -2.0f);
        rt.FinishLoading({root});
        rt.Frame(0.02f);  // discovery
        damage->OnDamageAction.Add([this](const DamageData& d) { events.push_back(d); });
    }

    // Each panel gets a mesh of its own, so a dent in one cannot show up in the other. Vertices
    // are local to the panel: its surface starts at z = 0 whatever `z` is.
    engine::GameObject* Panel(const char* name, float z) {
        auto* go = engine::GameObject::Create(name, root->transform());
        go->transform()->SetLocalPosition({0.0f, 0.0f, z});
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(Grid(11, 0.1f));
        return go;
    }

    // Uses at(), so a panel that discovery missed raises an exception instead of reading past the
    // end.
    const Vexa::DamageMeshData& Record(int i) const { return damage->DamageableMeshes.at(i); }
    // Counts vertices whose current position differs from the recorded initial one; after a full
    // restore it is 0.
    int Moved(int i) const {
        int n = 0;
        for (size_t v = 0; v < Record(i).Verts.size(); ++v)
            n += Record(i).Verts[v] != Record(i).InitialVerts[v];
        return n;
    }

    // The pointers below refer to engine objects and do not own them.
    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::GameObject* front = nullptr;
    engine::Rigidbody* body = nullptr;
    Vexa::VehicleController* vehicle = nullptr;
    VehicleDamageController* damage = nullptr;
    std::vector<DamageData> events;
};

TEST_F(ImpactTest, ABeginningCollisionCountsFromJustAboveOne) {
    // The inward direction is judged from this centre, so the other expectations mean little if it
    // is off.
    ASSERT_EQ(damage->LocalCenterPoint, Vec3());
    // The second argument is false for a beginning collision and true for a continuing one. A
    // speed of exactly 1 is not enough.
    damage->OnCollision(FrontHit(1.0f), false);
    EXPECT_TRUE(events.empty());
    damage->OnCollision(FrontHit(1.01f), false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(damage->DamageQueue.empty());  // a beginning collision is worked off at once
    EXPECT_GT(Moved(0), 0);
    EXPECT_EQ(Moved(1), 0);  // the rear panel is out of reach
}

TEST_F(ImpactTest, ContinuingCollisionsCountTheLargerOfSpeedAndClampedImpulse) {
    // A speed of 0.5 is under the threshold by itself, so whatever gets queued here is due to the
    // impulse.
    CollisionRecord col = FrontHit(0.5f);
    col.impulse = {0.0f, 0.0f, -90000.0f};  // measure 90, clamped to 35
    damage->OnCollision(col, true);
    ASSERT_EQ(damage->DamageQueue.size(), 1u);  // waits for the physics step
    EXPECT_FLOAT_EQ(damage->DamageQueue.front().DamageForce.Magnitude(), 35.0f);
    EXPECT_EQ(damage->DamageQueue.front().SurfaceNormal, Vec3(0, 0, -1));

    // A force pointing away from the centre is turned round for that contact.
    damage->DamageQueue.clear();
    // 5000 / 1000 kg = 5, below the clamp, so the length survives and the direction alone changes.
    col.impulse = {0.0f, 0.0f, 5000.0f};
    damage->OnCollision(col, true);
    ASSERT_EQ(damage->DamageQueue.size(), 1u);
    EXPECT_EQ(damage->DamageQueue.front().DamageForce, Vec3(0, 0, -5));
    EXPECT_EQ(damage->DamageQueue.front().SurfaceNormal, Vec3(0, 0, -1));

    damage->DamageQueue.clear();
    // Speed and impulse are not added: their sum of 1.4 would have passed.
    col.impulse = {0.0f, 0.0f, -900.0f};  // measure 0.9 and speed 0.5: below the threshold
    damage->OnCollision(col, true);
    EXPECT_TRUE(damage->DamageQueue.empty());
}

TEST_F(ImpactTest, FiveContactsQueueThreeAtAThirdAndTheQueueGoesThreeAPass) {
    // Three of the five contacts are kept at a third each, so together they weigh as much as one
    // contact at full strength.
    damage->OnCollision(FrontHit(10.0f, 5), true);
    ASSERT_EQ(damage->DamageQueue.size(), 3u);
    for (const DamageData& d : damage->DamageQueue) EXPECT_FLOAT_EQ(d.DamageMultiplier, 1.0f / 3);
    damage->OnCollision(FrontHit(10.0f, 1), true);
    ASSERT_EQ(damage->DamageQueue.size(), 4u);
    rt.Frame(0.02f);  // one physics step: three of four
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(damage->DamageQueue.size(), 1u);
    rt.Frame(0.02f);
    EXPECT_EQ(events.size(), 4u);

    events.clear();
    damage->OnCollision(FrontHit(10.0f, 5), false);  // a beginning one: all three at once
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(damage->DamageQueue.empty());
}

TEST_F(ImpactTest, AFullQueueIgnoresNewCollisions) {
    for (int queued : {201, 200}) {
        // With 201 waiting the size stays 201; with 200 it grows by one to 201. Both cases
        // therefore share one expectation.
        damage->DamageQueue.assign(static_cast<size_t>(queued), DamageData{});
        damage->OnCollision(FrontHit(10.0f), true);
        // Over 200 the collision is dropped; at 200 its one contact is queued.
        EXPECT_EQ(damage->DamageQueue.size(), 201u) << queued;
    }
    // With the queue emptied its limit no longer applies, so the IsLocalVehicle flag is what stops
    // this otherwise valid hit.
    damage->DamageQueue.clear();
    vehicle->IsLocalVehicle = false;
    damage->OnCollision(FrontHit(10.0f), false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Moved(0), 0);
}

TEST_F(ImpactTest, StrengthOfAHit) {
    using Vexa::impact::Strength;
    const Vec3 back(0, 0, -1);
    EXPECT_FLOAT_EQ(Strength(back, back, back), 0.6f);       // head on
    EXPECT_FLOAT_EQ(Strength(back, {1, 0, 0}, back), 0.0f);  // along the surface
    EXPECT_FLOAT_EQ(Strength(back, -back, back), 0.0f);      // from inside

    // Along the surface, or with K at 0.02, nothing happens; just above, the panel dents.
    DamageData along = HeadOn(10.0f);
    // The force now runs across the panel at a right angle to the normal, so K is 0 and no event
    // is sent.
    along.DamageForce = {10.0f, 0.0f, 0.0f};
    damage->DoSetDamage(along);
    EXPECT_TRUE(events.empty());
    // The largest facing that still gives K <= 0.02 (K = facing x 2 x 0.3 head on).
    float facing = 0.02f / 0.6f;
    // A unit normal whose share along -Z is f, so f is the facing itself; the rest of its length
    // goes into y.
    const auto at = [](float f) { return Vec3(0.0f, std::sqrt(1.0f - f * f), -f); };
    while (Strength(at(facing), {0, 0, -1}, back) > 0.02f) facing = std::nextafter(facing, 0.0f);
    // Rounding can put 0.02 / 0.6 on either side of the limit. The loop above steps down until K
    // fits, and this one climbs while the next float still fits, which ends on the last value that
    // must do nothing.
    while (Strength(at(std::nextafter(facing, 1.0f)), {0, 0, -1}, back) <= 0.02f)
        facing = std::nextafter(facing, 1.0f);
    DamageData weak = HeadOn(10.0f);
    weak.SurfaceNormal = at(facing);
    damage->DoSetDamage(weak);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Moved(0), 0);
    // A facing of 0.036 gives K = 0.036 x 0.6 = 0.0216, just over the limit.
    weak.SurfaceNormal = Vec3(0.0f, std::sqrt(1.0f - 0.036f * 0.036f), -0.036f);
    damage->DoSetDamage(weak);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_GT(Moved(0), 0);
}

TEST(ImpactMath, MassFactorOfLightBodies) {
    using Vexa::impact::MassFactor;
    // The square root of the mass ratio: 40 / 1000 = 0.04, whose root is 0.2.
    EXPECT_NEAR(MassFactor(40.0f, 1000.0f), 0.2f, 1e-6f);
    EXPECT_NEAR(MassFactor(100.0f, 1000.0f), 0.316228f, 1e-5f);
    // At a ratio of 0.1 the root still applies, but at 0.11 the factor jumps to 1 instead of
    // rising smoothly.
    EXPECT_FLOAT_EQ(MassFactor(110.0f, 1000.0f), 1.0f);
    EXPECT_FLOAT_EQ(MassFactor(5000.0f, 1000.0f), 1.0f);
    // A second mass of zero has no usable ratio and yields the neutral factor 1.
    EXPECT_FLOAT_EQ(MassFactor(50.0f, 0.0f), 1.0f);
}

TEST(ImpactMath, AVertexAtExactlyTheRadiusStays) {
    // Vertices 0 and 2 lie exactly 3 from the origin, vertex 1 just inside and vertex 3 at the
    // centre.
    std::vector<Vec3> verts{{3, 0, 0}, {2.99f, 0, 0}, {0, -3, 0}, {0, 0, 0}};
    std::vector<uint32_t> moved;
    Vexa::impact::Dent dent;
    dent.offset = {0, 0, -1};
    dent.radius = 3.0f;
    // With the flat curve each vertex in reach takes the whole offset, and `moved` receives its
    // index.
    Vexa::impact::ApplyDent(dent, Flat(), verts, moved);
    EXPECT_EQ(moved, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(verts[0], Vec3(3, 0, 0));
    EXPECT_EQ(verts[2], Vec3(0, -3, 0));
    EXPECT_EQ(verts[1], Vec3(2.99f, 0, -1));
    EXPECT_EQ(verts[3], Vec3(0, 0, -1));
}

TEST_F(ImpactTest, AHeadOnDentPushesTheFrontInAndFallsOffWithDistance) {
    damage->DoSetDamage(HeadOn(50.0f));  // R = 3, D = 0.006, offset 50 x 0.006 x 0.3 = 0.09
    rt.Frame(0.02f);
    const auto& rec = Record(0);
    const Vec3 centre = rec.Verts[60];  // the middle vertex, at the point of impact
    EXPECT_NEAR(centre.z, -0.09f, 1e-5f);
    // The curve is read at squared distance over squared radius: (0.25 + 0.25) / 9 = 0.056, so the
    // corner still sinks about 0.085.
    EXPECT_NEAR(rec.Verts[0].z, -0.09f * (1.0f - 0.5f / 9.0f), 1e-5f);  // corner, d2 = 0.5
    EXPECT_EQ(rec.mesh->vertices()[60], centre);                        // uploaded in the pass
    // The rear panel is 4 away from the point of impact, beyond the radius of 3.
    EXPECT_EQ(Moved(1), 0);
}

TEST_F(ImpactTest, TheEventCarriesTheForceAsQueued) {
    damage->DoSetDamage(HeadOn(80.0f));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].DamageForce, Vec3(0, 0, -80));
    // The dent itself was that of a force of 50.
    EXPECT_NEAR(Record(0).Verts[60].z, -0.09f, 1e-5f);
}

TEST_F(ImpactTest, TwoHitsInOnePassCostAPartTheLargerOnly) {
    damage->DamageDistanceCurve = Flat();
    auto* lamp = engine::GameObject::Create("Lamp", root->transform());
    lamp->transform()->SetLocalPosition({0, 0, 2});
    auto* object = lamp->AddComponent<Vexa::DamageableObject>();
    // The lamp was created after discovery had run, so it has to be registered by hand.
    damage->DamageableObjects.emplace_back(object);
    // Damage = F x K x curve x multiplier = L x 0.6.
    damage->DamageQueue.push_back(HeadOn(8.0f / 0.6f));
    damage->DamageQueue.push_back(HeadOn(3.0f / 0.6f));
    damage->CheckDamageQueue();
    EXPECT_NEAR(object->Health, 92.0f, 1e-3f);
    damage->CheckDamageQueue();  // nothing left over for the next pass
    EXPECT_NEAR(object->Health, 92.0f, 1e-3f);
}

TEST_F(ImpactTest, DestroyedPartsAreSkippedByDamageAndRestore) {
    auto* lampGo = engine::GameObject::Create("Lamp", root->transform());
    lampGo->transform()->SetLocalPosition({0, 0, 2});
    damage->DamageableObjects.emplace_back(lampGo->AddComponent<Vexa::DamageableObject>());
    engine::Object::Destroy(lampGo);
    // The frame lets the destruction take effect; the lamp's entry stays in the list, and the pass
    // and the restore below must both get past it.
    rt.Frame(0.02f);
    damage->DamageQueue.push_back(HeadOn(20.0f));
    damage->CheckDamageQueue();
    // Restoring at once finishes within the call, so the vertices can be checked without running
    // frames.
    damage->SmoothMeshRestore = false;
    damage->RestoreCar();
    EXPECT_EQ(Moved(0), 0);
}

TEST_F(ImpactTest, SettingsThatCannotWorkAreLoggedOnceAndSkipped) {
    // Must exist before the first bad call so that it sees the messages.
    engine::LogCapture log;
    damage->DamageDistanceCurve = engine::AnimationCurve();
    damage->DoSetDamage(HeadOn(20.0f));
    damage->DoSetDamage(HeadOn(20.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "DamageDistanceCurve"), 1);
    // A working curve again, so the next error can come from the magnitude alone.
    damage->DamageDistanceCurve = Linear();
    damage->MaxCollisionMagnitude = 0.0f;
    damage->DoSetDamage(HeadOn(20.0f));
    damage->DoSetDamage(HeadOn(20.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MaxCollisionMagnitude"), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Moved(0), 0);

    // Settings are valid from here on; the collision without contacts must then yield neither an
    // event nor a queue entry.
    damage->MaxCollisionMagnitude = 50.0f;
    CollisionRecord none = FrontHit(10.0f);
    none.contacts.clear();
    damage->OnCollision(none, false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(damage->DamageQueue.empty());
}

TEST_F(ImpactTest, AMeshColliderFollowsItsDent) {
    // A second vehicle whose only deformable shape is a collider.
    auto* other = engine::GameObject::Create("Other");
    // Kinematic, so it stays put although the fixture's vehicle stands at the same place.
    other->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* shell = engine::GameObject::Create("Shell", other->transform());
    shell->transform()->SetLocalPosition({0, 0, 2});
    auto grid = Grid(5, 0.2f);
    auto* collider = shell->AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetMesh(grid->vertices(), grid->triangles());
    engine::GameObject::Create("Back", other->transform())
        ->AddComponent<engine::BoxCollider>()
        ->transform()
        ->SetLocalPosition({0, 0, -2});
    // Added once the shapes are in place, so that the next frame's discovery finds them. The box
    // does not count as a deformable shape, hence the single record.
    auto* fresh = other->AddComponent<VehicleDamageController>();
    fresh->DamageDistanceCurve = Linear();
    fresh->UseNoise = false;
    rt.Frame(0.02f);
    ASSERT_EQ(fresh->DamageableMeshes.size(), 1u);
    fresh->LocalCenterPoint = Vec3();  // as if the car's body were behind the shell
    EXPECT_EQ(fresh->DamageableMeshes[0].meshCollider.Get(), collider);
    fresh->DoSetDamage(HeadOn(50.0f));
    // Hands the dented vertices to the collider; no frame runs here to do it.
    fresh->FinalizeDamage();
    EXPECT_NEAR(collider->vertices()[12].z, -0.09f, 1e-5f);
    fresh->SmoothMeshRestore = false;
    fresh->RestoreCar();
    EXPECT_EQ(collider->vertices()[12], Vec3());
}

TEST(LocalNormals, MatchTheFullRecomputeAfterADent) {
    auto mesh = Grid(21, 0.05f);
    Vexa::LocalNormals local;
    // Built from the undented mesh, before any vertex moves.
    local.Build(*mesh);
    std::vector<Vec3> verts = mesh->vertices();
    std::vector<uint32_t> moved;
    Vexa::impact::Dent dent;
    dent.point = {0.1f, -0.05f, 0};
    dent.offset = {0.02f, 0.01f, -0.1f};
    dent.radius = 0.2f;
    dent.useNoise = true;
    dent.noiseSize = 10.0f;
    Vexa::impact::ApplyDent(dent, Linear(), verts, moved);
    // The dent must move enough vertices to matter but fewer than half of the 441, or a partial
    // refresh would prove little.
    ASSERT_GT(moved.size(), 10u);
    ASSERT_LT(moved.size(), verts.size() / 2);
    // Order matters: new positions go into the mesh, the moved indices are marked, and then
    // Refresh works on that mesh.
    mesh->SetVertices(verts);
    local.MarkMoved(moved);
    local.Refresh(*mesh);
    // The full recompute runs on a copy, otherwise it would overwrite the normals under test.
    auto full = mesh->Clone();
    full->RecalculateNormals();
    // Checks unmoved vertices too: those on the rim share triangles with moved ones, so their
    // normals change as well.
    for (size_t i = 0; i < verts.size(); ++i) {
        EXPECT_NEAR(mesh->normals()[i].x, full->normals()[i].x, 1e-6f) << i;
        EXPECT_NEAR(mesh->normals()[i].y, full->normals()[i].y, 1e-6f) << i;
        EXPECT_NEAR(mesh->normals()[i].z, full->normals()[i].z, 1e-6f) << i;
    }
}

}  // namespace
