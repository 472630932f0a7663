// The smaller pieces: engine smoke on the road car, an impact report without contacts, a
// look-at on a root object, and the disappearing label's trigger rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/ui/widgets/Text.h"
#include "game/presentation/DisappearingText.h"
#include "game/presentation/LookAtTransform.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

// Adds nothing to the rig. A test that needs the car calls Spawn() itself, as vfx is null until
// then; the look-at and label tests do without it.
class Pieces : public PresentationRig {};

TEST_F(Pieces, EngineSmokeThickensAsTheEngineLosesHealth) {
    ASSERT_NE(Spawn(), nullptr);
    auto shown = [&](engine::ParticleSystem* ps) { return ps->gameObject()->activeSelf(); };
    EXPECT_FALSE(shown(vfx->EngineHealth75Particles.Get()));  // hidden at creation
    // The cases run in turn on the same car, so they also check what is switched off: going from
    // 0.6 to 0.4 must hide the 75 smoke.
    struct Case {
        float h;
        bool s75, s50, s25;
    } cases[] = {{0.6f, true, false, false},
                 {0.4f, false, true, false},
                 {0.2f, false, true, true},
                 {1.0f, false, false, false}};  // restored: clear again
    for (const Case& c : cases) {
        vfx->UpdateEngineSmoke(c.h);
        EXPECT_EQ(shown(vfx->EngineHealth75Particles.Get()), c.s75) << c.h;
        EXPECT_EQ(shown(vfx->EngineHealth50Particles.Get()), c.s50) << c.h;
        EXPECT_EQ(shown(vfx->EngineHealth25Particles.Get()), c.s25) << c.h;
    }
}

TEST_F(Pieces, AnImpactWithoutContactsShowsNothing) {
    ASSERT_NE(Spawn(), nullptr);
    Run(0.7f);  // seen by the camera
    // An unseen car shows no hits at all, so without this check the test could pass for the wrong
    // reason.
    ASSERT_TRUE(car->VehicleIsVisible());
    vfx->PlayCollisionParticles(car, engine::Collision());
    EXPECT_FALSE(vfx->DefaultCollisionParticles->isPlaying());
}

TEST_F(Pieces, LookAtTurnsARootObjectAndIgnoresATargetOnItself) {
    auto* head = engine::GameObject::Create("Head");
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({5, 0, 0});
    auto* look = head->AddComponent<LookAtTransform>();
    look->TargetTransform = target->transform();
    Step();
    const engine::Vec3 f = head->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
    target->transform()->SetPosition({0, 0, 0});  // on the head: keep the last turn
    Step();
    // The direction to a target on the same spot has no length, and normalising it would give NaN.
    const engine::Vec3 g = head->transform()->forward();
    EXPECT_FALSE(std::isnan(g.x));
    EXPECT_NEAR(g.x, 1.0f, 1e-4f);
}

TEST_F(Pieces, DisappearingTextFadesOnItsOwnEdgeOnceAndGoes) {
    auto* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* volume = engine::GameObject::Create("Volume");
    auto* fade = volume->AddComponent<DisappearingText>();
    fade->Text = text;
    fade->Action = DisappearAction::Exit;
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider>();
    fade->OnTriggerEnter(*other);
    EXPECT_FALSE(fade->IsFading());  // leaving is its edge, not entering
    fade->OnTriggerExit(*other);
    EXPECT_TRUE(fade->IsFading());
    Run(1.5f);
    const float alpha = text->color.a;
    // Half the alpha is gone after 1.5 s, so the whole fade takes about 3 s. Starting it again
    // would put the alpha back near 1, above the value saved here.
    EXPECT_NEAR(alpha, 0.5f, 0.05f);
    fade->OnTriggerExit(*other);  // a second exit does not restart the fade
    Step();
    EXPECT_LT(text->color.a, alpha);
    // The label is destroyed when the fade ends, so a Ref is needed to ask about it; the raw
    // pointer would dangle. 1.5 s and 1.7 s pass the 3 s mark. The fade component sits on the
    // separate Volume object and can still be asked afterwards.
    engine::Ref<engine::GameObject> labelRef(label);
    Run(1.7f);
    EXPECT_FALSE(labelRef);
    EXPECT_FALSE(fade->IsFading());
}

}  // namespace
}  // namespace presentationtest
