// End to end in the shipped yard, headless and in process: the road car driven into the heavy
// block, a door knocked loose and off, a broken pane, the restore at once and smoothly, and
// driving on with a bent front.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/GlassDO.h"
#include "game/damage/VehicleDamageController.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;
using Vexa::DetachableObject;
using Vexa::GlassDO;
using Vexa::VehicleDamageController;

class YardCrash : public ::testing::Test {
protected:
    YardCrash() {
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
        engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        EXPECT_TRUE(engine::SceneManager::LoadBuildList());
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("yard"));
        Step();  // first frame: the player binding and the damage discovery
        for (auto* c : engine::FindObjectsOfType<Vexa::CarController>())
            if (c->gameObject()->name == "Car") car = c;
        EXPECT_NE(car, nullptr);
        if (!car) return;
        damage = car->GetComponent<VehicleDamageController>();
        driver = car->gameObject()->AddComponent<vehicletest::VehicleTestDriver>();
        car->SetCarControl(driver);
        mass = car->RB()->mass();
    }

    void Step() { rt.Frame(engine::Time::fixedDeltaTime()); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += engine::Time::fixedDeltaTime()) Step();
    }
    float Kmh() const { return car->RB()->velocity().Magnitude() * 3.6f; }

    DetachableObject* Part(const char* name) const {
        for (auto& part : damage->DetachableObjects)
            if (part && part->gameObject()->name == name) return part.Get();
        return nullptr;
    }
    GlassDO* Pane(const char* name) const {
        for (auto& c : damage->DamageableObjects)
            if (c.DamageableObject && c.DamageableObject->gameObject()->name == name)
                return dynamic_cast<GlassDO*>(c.DamageableObject.Get());
        return nullptr;
    }
    const Vexa::DamageMeshData& Body() const {
        for (const auto& r : damage->DamageableMeshes)
            if (r.transform && r.transform->gameObject()->name == "body") return r;
        return damage->DamageableMeshes.front();
    }
    // Body vertices moved ahead of the front axle and behind the rear one.
    std::pair<int, int> FrontAndRearMoved() const {
        int front = 0, rear = 0;
        const auto& b = Body();
        for (size_t i = 0; i < b.Verts.size(); ++i) {
            if ((b.Verts[i] - b.InitialVerts[i]).SqrMagnitude() < 1e-8f) continue;
            if (b.InitialVerts[i].z > 1.3f) ++front;
            if (b.InitialVerts[i].z < -1.3f) ++rear;
        }
        return {front, rear};
    }

    // Full throttle until 50 km/h, then just enough to hold it, until the block stops the car.
    float DriveIntoTheBlock() {
        float impactKmh = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            driver->acceleration = Kmh() < 50.0f ? 1.0f : 0.0f;
            const float before = Kmh();
            Step();
            if (before > 30.0f && Kmh() < before - 8.0f) {
                impactKmh = before;
                break;
            }
        }
        driver->acceleration = 0.0f;
        driver->brakeReverse = 1.0f;
        Run(1.5f);
        driver->brakeReverse = 0.0f;
        return impactKmh;
    }

    // A hard knock on the left front door from the side.
    void KnockTheDoor() {
        auto* door = Part("door_fl");
        const Vec3 point = door->transform()->TransformPoint({0.0f, 0.0f, -0.45f});
        Vexa::DamageData hit;
        hit.DamagePoint = point;
        hit.DamageForce = car->transform()->right() * 20.0f;
        hit.SurfaceNormal = car->transform()->right();
        damage->DoSetDamage(hit);
        damage->FinalizeDamage();
    }

    bool AllRestored() const {
        for (const auto& r : damage->DamageableMeshes)
            if (r.Verts != r.InitialVerts || r.mesh->vertices() != r.InitialVerts) return false;
        for (const auto& p : damage->DetachableObjects)
            if (p &&
                (p->IsLoose() || p->IsDetached() || p->transform()->parent() != car->transform() ||
                 Vec3::Distance(p->transform()->localPosition(), p->InitialPos()) > 1e-4f))
                return false;
        for (const auto& c : damage->DamageableObjects)
            if (c.DamageableObject && c.DamageableObject->HealthPercent() < 1.0f) return false;
        return std::fabs(car->RB()->mass() - mass) < 1e-3f;
    }

    engine::Runtime rt;
    Vexa::CarController* car = nullptr;
    VehicleDamageController* damage = nullptr;
    vehicletest::VehicleTestDriver* driver = nullptr;
    float mass = 0.0f;
};

TEST_F(YardCrash, TheHeavyBlockDentsTheFrontAndLoosensItsParts) {
    ASSERT_NE(damage, nullptr);
    ASSERT_EQ(damage->DetachableObjects.size(), 8u);
    const float kmh = DriveIntoTheBlock();
    EXPECT_NEAR(kmh, 50.0f, 5.0f);
    const auto [front, rear] = FrontAndRearMoved();
    EXPECT_GT(front, 200);
    EXPECT_EQ(rear, 0);
    EXPECT_TRUE(Part("front_bumper")->IsLoose() || Part("hood")->IsLoose());
    EXPECT_FALSE(Part("rear_bumper")->IsLoose());
    EXPECT_FALSE(Part("trunk")->IsLoose());
    EXPECT_LT(car->EngineDamageableObject->HealthPercent(), 1.0f);

    // Still drives straight at 50 km/h with the bent front: back on the start line, with
    // whatever hangs off it.
    const Vec3 move = Vec3(0.0f, 0.6f, -45.0f) - car->RB()->position();
    for (auto& part : damage->DetachableObjects)
        if (auto* body = part->GetComponent<engine::Rigidbody>(); body && !part->IsDetached())
            body->SetPosition(body->position() + move);
    car->RB()->SetPosition(car->RB()->position() + move);
    car->RB()->SetVelocity({});
    car->RB()->SetAngularVelocity({});
    Run(1.0f);
    const Vec3 f0 = car->transform()->forward();
    const float heading0 = std::atan2(f0.x, f0.z) * 57.3f;
    const float x0 = car->transform()->position().x;
    float top = 0.0f;
    for (int i = 0; i < 600 && car->transform()->position().z < 0.0f; ++i) {
        driver->acceleration = Kmh() < 50.0f ? 1.0f : 0.2f;
        Step();
        top = std::max(top, Kmh());
    }
    EXPECT_GT(top, 48.0f);
    EXPECT_GT(car->transform()->position().z, -5.0f);
    EXPECT_LT(std::fabs(car->transform()->position().x - x0), 1.0f);
    const Vec3 f = car->transform()->forward();
    EXPECT_LT(std::fabs(std::atan2(f.x, f.z) * 57.3f - heading0), 3.0f);
}

TEST_F(YardCrash, AKnockedDoorHangsThenFallsOffAndRestoreBringsEverythingBack) {
    ASSERT_NE(damage, nullptr);
    auto* door = Part("door_fl");
    auto* window = Pane("window_fl");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(window, nullptr);
    Run(0.5f);
    KnockTheDoor();
    ASSERT_TRUE(door->IsLoose());
    auto* doorBody = door->GetComponent<engine::Rigidbody>();
    ASSERT_NE(doorBody, nullptr);
    EXPECT_FLOAT_EQ(doorBody->mass(), door->Mass);
    float hanging = 0.0f;  // the knock may loosen a neighbour too
    for (auto& part : damage->DetachableObjects) hanging += part->IsLoose() ? part->Mass : 0.0f;
    EXPECT_NEAR(car->RB()->mass(), mass - hanging, 1e-3f);
    Step();
    EXPECT_TRUE(window->IsDead());  // the pane on a loose door breaks at once
    EXPECT_TRUE(window->ShardsParticles->gameObject()->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(door->IsDetached());  // hangs on its hinge
    EXPECT_LT(Vec3::Distance(door->transform()->position(),
                             car->transform()->TransformPoint({-0.9f, 0.638f, 0.865f})),
              0.6f);

    // A second hard knock: the car is thrown sideways and the hinge gives way.
    car->RB()->SetVelocity(car->transform()->right() * 15.0f);
    Run(0.3f);
    EXPECT_TRUE(door->IsDetached());
    EXPECT_EQ(door->transform()->parent(), nullptr);
    Run(2.0f);
    EXPECT_LT(door->transform()->position().y, 1.0f);  // lies on the ground, not through it
    EXPECT_GT(door->transform()->position().y, -0.2f);

    // The shipped car restores smoothly; this is the restore at once, all in the one call.
    damage->SmoothMeshRestore = false;
    car->RestoreVehicle(true);
    EXPECT_TRUE(AllRestored());
    EXPECT_FALSE(window->IsDead());
    EXPECT_FALSE(window->ShardsParticles->gameObject()->activeSelf());
    Run(1.0f);
    EXPECT_EQ(door->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(AllRestored());
}

TEST_F(YardCrash, TheSmoothRestoreEndsOnTheUndamagedCar) {
    ASSERT_NE(damage, nullptr);
    DriveIntoTheBlock();
    KnockTheDoor();
    Run(0.2f);
    car->RB()->SetVelocity(car->transform()->right() * 15.0f);
    Run(0.5f);
    ASSERT_GT(FrontAndRearMoved().first, 0);
    std::vector<DetachableObject*> off;
    for (auto& part : damage->DetachableObjects)
        if (part->IsDetached()) off.push_back(part.Get());
    ASSERT_GE(off.size(), 2u);               // the door and what the blow shook off with it
    ASSERT_TRUE(damage->SmoothMeshRestore);  // as the road car ships
    car->RestoreVehicle(true);
    EXPECT_FALSE(AllRestored());  // under way
    std::vector<float> back(off.size(), -1.0f);
    for (float t = 0.0f; t < 2.5f; t += engine::Time::fixedDeltaTime()) {
        Step();
        for (size_t i = 0; i < off.size(); ++i)
            if (back[i] < 0.0f && !off[i]->IsDetached()) back[i] = engine::Time::time();
    }
    // Fallen parts come back one after another, a tenth of a second apart.
    for (size_t i = 1; i < back.size(); ++i) EXPECT_GE(back[i] - back[i - 1], 0.1f - 1e-3f) << i;
    EXPECT_TRUE(AllRestored());
    EXPECT_FALSE(car->RB()->isKinematic());
}

}  // namespace
