// Restoring a damaged vehicle: the deformable meshes, the damaged and moved parts and the
// body's mass come back, at once or as an animation that also sets the car upright.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/MoveableDO.h"
#include "game/damage/VehicleDamageController.h"
#include "game/vehicle/VehicleController.h"

namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::VehicleDamageController;

// Builds a vehicle with one deformable skin, one movable door and one plain lamp. The constructor
// runs the first frame, so a test starts with discovery done, and Damage then leaves the marks
// that RestoreCar has to undo.
class VehicleRestoreTest : public ::testing::Test {
protected:
    // The tree, mesh and parts are complete before FinishLoading and the first frame, because
    // discovery runs then and collects what it finds under the root.
    VehicleRestoreTest() {
        engine::Time::SetFixedDeltaTime(0.02f);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        rt.BeginLoading();
        root = engine::GameObject::Create("Vehicle");
        root->transform()->SetPositionAndRotation({0, 3, 0}, Quat::Euler(0, 30, 0));
        body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1000.0f);
        root->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        root->AddComponent<Vexa::VehicleController>();
        damage = root->AddComponent<VehicleDamageController>();

        auto* skin = engine::GameObject::Create("Skin", root->transform());
        skin->transform()->SetLocalPosition({0, 1, 0});
        auto mesh = std::make_shared<engine::Mesh>("panel");
        mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
        mesh->SetAllTriangles({0, 2, 1, 0, 3, 2});
        shared = mesh;
        skin->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        skinFilter = skin->GetComponent<engine::MeshFilter>();

        auto* door = engine::GameObject::Create("Door", root->transform());
        door->transform()->SetLocalPosition({0.9f, 0.5f, 0.5f});
        this->door = door->AddComponent<Vexa::MoveableDO>();
        lamp = engine::GameObject::Create("Lamp", root->transform())
                   ->AddComponent<Vexa::DamageableObject>();
        rt.FinishLoading({root});
        rt.Frame(0.02f);  // first frame: discovery
    }

    // What the impacts of the mesh deformation leave behind.
    void Damage() {
        auto& record = damage->DamageableMeshes.at(0);
        // Vertex 0 goes from (-1, 0, -1) to (-1, -0.3, -0.8). The record's list is changed first
        // and then handed to the mesh, so both show the same dent.
        record.Verts[0] += Vec3(0, -0.3f, 0.2f);
        record.mesh->SetVertices(record.Verts);
        door->MoveObject({0.1f, 0, 0});
        door->SetDamage(40.0f);
        lamp->Kill();
        body->SetMass(900.0f);
    }

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    VehicleDamageController* damage = nullptr;
    engine::MeshFilter* skinFilter = nullptr;
    std::shared_ptr<engine::Mesh> shared;
    Vexa::MoveableDO* door = nullptr;
    Vexa::DamageableObject* lamp = nullptr;
};

// The door is in both lists, as a MoveableDO is also a damageable part; the lamp is only in
// DamageableObjects. That gives 2 and 1.
TEST_F(VehicleRestoreTest, DiscoveryFindsTheMeshesAndParts) {
    ASSERT_TRUE(damage->IsInited());
    ASSERT_EQ(damage->DamageableMeshes.size(), 1u);
    // The vehicle deforms its own copy, never the shared mesh.
    EXPECT_NE(damage->DamageableMeshes[0].mesh, shared);
    EXPECT_EQ(damage->DamageableMeshes[0].mesh.get(), skinFilter->sharedMesh().get());
    EXPECT_EQ(damage->DamageableObjects.size(), 2u);
    EXPECT_EQ(damage->MoveObjects.size(), 1u);
    EXPECT_EQ(damage->LocalCenterPoint, Vec3(0, 1, 0));  // vertex mean plus the mesh offset
    EXPECT_FLOAT_EQ(damage->InitialMass, 1000.0f);
}

TEST_F(VehicleRestoreTest, RestoreAtOnceUndoesEverythingInTheSameCall) {
    damage->SmoothMeshRestore = false;
    int restores = 0;
    damage->OnRestoreAction.Add([&] { ++restores; });
    Damage();
    // Read after the damage, with no physics step before the later check, so the difference of one
    // unit upward comes from RestoreCar alone.
    const Vec3 before = body->position();
    damage->RestoreCar();
    EXPECT_EQ(restores, 1);
    const auto& record = damage->DamageableMeshes[0];
    EXPECT_EQ(record.Verts, record.InitialVerts);
    EXPECT_EQ(record.mesh->vertices()[0], Vec3(-1, 0, -1));
    EXPECT_EQ(shared->vertices()[0], Vec3(-1, 0, -1));
    EXPECT_EQ(door->transform()->localPosition(), Vec3(0.9f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(door->Health, 100.0f);
    EXPECT_FALSE(lamp->IsDead());
    EXPECT_FLOAT_EQ(body->mass(), 1000.0f);
    EXPECT_EQ(body->position(), before + Vec3(0, 1, 0));
}

TEST_F(VehicleRestoreTest, SmoothRestoreAnimatesAndEndsUpright) {
    // Body and transform are both turned, so neither still holds the old pose when RestoreCar
    // begins.
    body->SetRotation(Quat::Euler(0, 30, 60));  // on its side
    root->transform()->SetRotation(Quat::Euler(0, 30, 60));
    int restores = 0;
    damage->OnRestoreAction.Add([&] { ++restores; });
    Damage();
    damage->RestoreCar();
    EXPECT_EQ(restores, 1);  // announced when it begins
    // While the animation runs the body is kinematic, so forces and gravity do not work against
    // it. The mass is already back at this point and does not wait for the end.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 1000.0f);
    bool overshot = false;
    // The state Damage leaves in vertex 0. Restoring means y rises from -0.3 to 0, so a y below
    // -0.3 is the curve's swing the wrong way.
    const Vec3 damaged = Vec3(-1, -0.3f, -0.8f);
    // 100 frames of 0.02 s are 2 s, which must cover the whole animation: the checks after the
    // loop expect the final shape and a body given back to physics.
    for (int i = 0; i < 100; ++i) {
        rt.Frame(0.02f);
        const Vec3 v = damage->DamageableMeshes[0].Verts[0];
        // The default curve first moves a little further away from the clean shape.
        if (v.y < damaged.y - 1e-4f) overshot = true;
    }
    EXPECT_TRUE(overshot);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(damage->DamageableMeshes[0].Verts[0], Vec3(-1, 0, -1));
    // The body is under physics again by now, so the tilt is allowed 5 degrees.
    EXPECT_NEAR(Vec3::Angle(root->transform()->up(), Vec3::Up()), 0.0f, 5.0f);
    EXPECT_FALSE(lamp->IsDead());
    EXPECT_EQ(door->transform()->localPosition(), Vec3(0.9f, 0.5f, 0.5f));
}

// A missing mesh is logged once as an error and leaves the centre at the origin, but does not stop
// the parts from being found and restored.
TEST(VehicleDamageDiscovery, VehicleWithoutMeshesSaysSoAndStillRestoresParts) {
    engine::Runtime rt;
    // Created before loading, so messages from the start-up steps are caught too.
    engine::LogCapture log;
    rt.BeginLoading();
    auto* root = engine::GameObject::Create("Bare vehicle");
    root->AddComponent<engine::Rigidbody>();
    auto* damage = root->AddComponent<VehicleDamageController>();
    damage->SmoothMeshRestore = false;
    auto* part = engine::GameObject::Create("Part", root->transform())
                     ->AddComponent<Vexa::DamageableObject>();
    rt.FinishLoading({root});
    rt.Frame(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "DeformMeshes not found"), 1);
    EXPECT_EQ(damage->LocalCenterPoint, Vec3());
    part->Kill();
    damage->RestoreCar();
    EXPECT_FALSE(part->IsDead());
}

}  // namespace
