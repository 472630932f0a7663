// Glass panes and loose-able body parts on their own: breaking and mending a pane, wearing a
// part down until it hangs loose, and parts that cannot hang falling off at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/data/Material.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/GlassDO.h"

namespace {

using Vexa::DetachableObject;
using Vexa::GlassDO;

// Fixture for a pane with a single material slot and an inactive-until-broken shards child. Each
// test starts one frame after loading, so the pane has already done its start-up work.
class GlassTest : public ::testing::Test {
protected:
    GlassTest() {
        clear = std::make_shared<engine::Material>();
        broken = std::make_shared<engine::Material>();
        // Everything up to FinishLoading is built as one loaded hierarchy, so ShardsParticles is
        // already assigned when the pane starts and can hide the shards.
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("Pane");
        renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{clear});
        auto* shards = engine::GameObject::Create("Shards", go->transform());
        particles = shards->AddComponent<engine::ParticleSystem>();
        pane = go->AddComponent<GlassDO>();
        pane->ShardsParticles = particles;
        rt.FinishLoading({go});
        rt.Frame(0.02f);
    }
    // Compares by address, which tells two otherwise equal materials apart. The at(0) throws if
    // the renderer has no slot.
    engine::Material* Slot0() const { return renderer->materialSlots().at(0).get(); }

    // Declared first, so it is destroyed last, after the material pointers below have been
    // released. The raw pointers point at components in its world and own nothing.
    engine::Runtime rt;
    std::shared_ptr<engine::Material> clear, broken;
    engine::MeshRenderer* renderer = nullptr;
    engine::ParticleSystem* particles = nullptr;
    GlassDO* pane = nullptr;
};

TEST_F(GlassTest, WithoutABrokenMaterialThePaneDisappearsAndComesBack) {
    EXPECT_FALSE(particles->gameObject()->activeSelf());  // hidden until it breaks
    pane->SetDamage(150.0f);
    EXPECT_TRUE(pane->IsDead());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(particles->gameObject()->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    pane->RestoreObject();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FALSE(particles->gameObject()->activeSelf());
}

TEST_F(GlassTest, ABrokenMaterialTakesTheGlassSlotAndRestoreGivesItBack) {
    // ref is a plain pointer and keep shares ownership of the same material, so the two are set
    // together.
    pane->BrokenGlassMaterial.ref = broken.get();
    pane->BrokenGlassMaterial.keep = broken;
    // Must be read before Kill, because afterwards slot 0 holds the broken material. Comparing
    // with clear would not do, since the slot no longer holds that object.
    engine::Material* intact = Slot0();  // the pane's own copy of the glass
    pane->Kill();
    EXPECT_EQ(Slot0(), broken.get());
    EXPECT_TRUE(renderer->enabled());
    pane->RestoreObject();
    EXPECT_EQ(Slot0(), intact);
}

// The renderer has one slot, so 0 is the only valid index and 3 lies outside. The capture starts
// before loading and the pane breaks twice, so the count of 1 covers start-up, both breaks and the
// restore between them. The renderer stays enabled because a broken material is set, unlike the
// pane without one, which is hidden.
TEST(GlassSlot, ASlotOutsideTheRenderersMaterialsIsLoggedOnceAndLeftAlone) {
    engine::Runtime rt;
    engine::LogCapture log;
    auto material = std::make_shared<engine::Material>();
    auto broken = std::make_shared<engine::Material>();
    rt.BeginLoading();
    auto* go = engine::GameObject::Create("Pane");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{material});
    auto* pane = go->AddComponent<GlassDO>();
    pane->GlassMaterialIndex = 3;
    pane->BrokenGlassMaterial.ref = broken.get();
    pane->BrokenGlassMaterial.keep = broken;
    rt.FinishLoading({go});
    rt.Frame(0.02f);
    pane->Kill();
    pane->RestoreObject();
    pane->Kill();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GlassMaterialIndex 3"), 1);
    EXPECT_NE(renderer->materialSlots().at(0).get(), broken.get());
    EXPECT_TRUE(renderer->enabled());
}

// A part on a car body, with no hinge set-ups unless a test adds them.
class PartTest : public ::testing::Test {
protected:
    PartTest() {
        // Matches the 0.02 s passed to rt.Frame, so one frame covers one physics step.
        engine::Time::SetFixedDeltaTime(0.02f);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
    }
    // Builds a new car with a door on it and returns the door after its first frame. A test may
    // call it repeatedly: earlier cars stay in the world, while part and carBody follow the
    // newest. Without a body, carBody is left as it was.
    DetachableObject* MakePart(float looseForce, bool useLoseHealth = true, bool withBody = true) {
        rt.BeginLoading();
        auto* car = engine::GameObject::Create("Car");
        if (withBody) {
            carBody = car->AddComponent<engine::Rigidbody>();
            carBody->SetMass(1000.0f);
            // Kinematic, so the car stays put while a loose door hangs or falls.
            carBody->SetIsKinematic(true);
        }
        car->AddComponent<engine::BoxCollider>();
        auto* go = engine::GameObject::Create("Door", car->transform());
        go->transform()->SetLocalPosition({0.9f, 0.5f, 0.5f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Starts disabled so a test can see detaching switch it on and restoring return it to its
        // initial state.
        box->SetEnabled(false);
        part = go->AddComponent<DetachableObject>();
        part->LooseForce = looseForce;
        part->UseLoseHealth = useLoseHealth;
        part->Mass = 20.0f;
        rt.FinishLoading({car});
        rt.Frame(0.02f);
        return part;
    }
    engine::Runtime rt;
    engine::Rigidbody* carBody = nullptr;
    DetachableObject* part = nullptr;
};

TEST_F(PartTest, ForcesAddUpOrMustBeLargeEnoughAlone) {
    struct Case {
        bool useLoseHealth;
        float first, second;
        bool looseAfterFirst, looseAfterSecond;
    };
    // With a threshold of 1, adding up gives 0.4 + 0.7 = 1.1, loose on the second hit. Without
    // adding up, 0.4 and 0.7 each fall short. In the last case a force equal to the threshold is
    // enough, and a later zero force does not undo it.
    for (const Case c : {Case{true, 0.4f, 0.7f, false, true}, Case{false, 0.4f, 0.7f, false, false},
                         Case{false, 1.0f, 0.0f, true, true}}) {
        auto* p = MakePart(1.0f, c.useLoseHealth);
        p->SetDamageForce(c.first);
        EXPECT_EQ(p->IsLoose(), c.looseAfterFirst) << c.useLoseHealth << " " << c.first;
        p->SetDamageForce(c.second);
        EXPECT_EQ(p->IsLoose(), c.looseAfterSecond) << c.useLoseHealth << " " << c.second;
    }
}

TEST_F(PartTest, LooseFromTheStartOrNeverLoose) {
    // A threshold of 0 makes the part loose during loading, without a hit; a negative one holds
    // against any force, here 1000.
    EXPECT_TRUE(MakePart(0.0f)->IsLoose());
    auto* never = MakePart(-1.0f);
    never->SetDamageForce(1000.0f);
    EXPECT_FALSE(never->IsLoose());
}

TEST_F(PartTest, APartWithoutAHingeFallsOffInTheNextFrameWithAllItsCollidersOn) {
    auto* p = MakePart(1.0f);
    int loosened = 0, detached = 0;
    p->OnLoseAction.Add([&] { ++loosened; });
    p->OnDetachAction.Add([&] { ++detached; });
    p->SetDamageForce(2.0f);
    EXPECT_TRUE(p->IsLoose());
    // The car loses the part's 20 from its 1000 as soon as the part is loose, a frame before it
    // falls off.
    EXPECT_NEAR(carBody->mass(), 980.0f, 1e-3f);
    rt.Frame(0.02f);
    EXPECT_TRUE(p->IsDetached());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(p->GetComponent<engine::BoxCollider>()->enabled());  // off at start
    p->OnJointBreak();  // a second detach changes nothing
    EXPECT_EQ(loosened, 1);
    EXPECT_EQ(detached, 1);

    p->RestoreObject();
    rt.Frame(0.02f);
    EXPECT_FALSE(p->IsLoose());
    EXPECT_NE(p->transform()->parent(), nullptr);
    EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(p->transform()->localPosition(), engine::Vec3(0.9f, 0.5f, 0.5f));
}

TEST_F(PartTest, APartWithNoBodyAboveItIsUnparentedAndFallsOff) {
    auto* p = MakePart(1.0f, true, false);
    // A default hinge set-up is present, so the missing car body is the only reason no hinge is
    // made. The parent is gone right after SetAsLoose, but the part counts as detached only after
    // the next frame.
    p->Joints.push_back({});
    p->SetAsLoose();
    EXPECT_EQ(p->Hinge(), nullptr);
    EXPECT_EQ(p->transform()->parent(), nullptr);
    rt.Frame(0.02f);
    EXPECT_TRUE(p->IsDetached());
}

TEST_F(PartTest, AHingedPartHangsOnItsCar) {
    auto* p = MakePart(1.0f);
    Vexa::PartJoint joint;
    joint.hingeAxis = {0, 1, 0};
    p->Joints.push_back(joint);
    p->BreakForce = 1e6f;  // the default 25 N would not hold 20 kg
    p->SetAsLoose();
    ASSERT_NE(p->Hinge(), nullptr);
    EXPECT_EQ(p->Hinge()->connectedBody.Get(), carBody);
    // The anchor is in the car's space, so it equals the door's local position set in MakePart.
    EXPECT_EQ(p->Hinge()->connectedAnchor, engine::Vec3(0.9f, 0.5f, 0.5f));
    // 50 frames of 0.02 s make one second, long enough for a door that does not hold to drop well
    // past the 0.05 tolerance.
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
    EXPECT_FALSE(p->IsDetached());
    EXPECT_LT(engine::Vec3::Distance(p->transform()->localPosition(), {0.9f, 0.5f, 0.5f}), 0.05f);
}

}  // namespace
