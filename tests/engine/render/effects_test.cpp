/*
 * Drives particle systems and trails through whole runtime frames and checks what they hold and
 * what they hand to the render view. Tests build an emitter, set its public fields, then advance
 * time with Run or rt.Frame, because ageing, motion and emission over time happen in frames and
 * not at the call. Expected counts and positions follow from rate, lifetime and the fixed 0.02 s
 * step, so changing the step shifts the numbers the tolerances were chosen for. The runtime and
 * the render module come from the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"
#include "render_scene_fixture.h"

namespace engine {
namespace {

class EffectsTest : public test::RenderSceneTest {
protected:
    // Returns a stopped, silent emitter: with a rate of zero, particles come from explicit Emit
    // calls until a test sets a rate. World space lets tests compare particle positions with scene
    // coordinates directly.
    ParticleSystem* MakeSystem(Vec3 position, bool play = false) {
        GameObject* go = GameObject::Create("Particles");
        go->transform()->SetPosition(position);
        // Plays on creation by default (playOnAwake), as a scene object would.
        auto* ps = go->AddComponent<ParticleSystem>();
        EXPECT_TRUE(ps->isEmitting());
        ps->Stop();
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        if (play) ps->Play();
        return ps;
    }
    // Steps whole 0.02 s frames, so Run(0.5f) is 25 frames. The 1e-4 margin keeps rounding in the
    // summed t from adding one frame too many.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) rt.Frame(0.02f);
    }
};

TEST_F(EffectsTest, EmittedParticlesFlyFallAndDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeSystem(Vec3(0, 1, 0));
    ps->main.gravityModifier = 1.0f;
    ps->shape.enabled = false;  // all from the emitter's position
    EmitParams params;
    params.velocity = Vec3(0, 10, 0);
    params.startLifetime = 1.5f;
    // Emitting by hand on a stopped system sets it playing again, which the isPlaying check below
    // relies on.
    ps->Emit(params, 3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isPlaying());

    Run(1.0f);
    ASSERT_EQ(ps->particleCount(), 3);
    for (const Particle& p : ps->particles()) {
        // 1 + 10 t - g t^2 / 2 at t = 1 (small integration error allowed).
        EXPECT_NEAR(p.position.y, 1.0f + 10.0f - 0.5f * 9.81f, 0.15f);
        // Gravity takes 9.81 m/s off the initial 10 in one second, leaving 0.19 upwards.
        EXPECT_NEAR(p.velocity.y, 10.0f - 9.81f, 0.01f);
        EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-3f);
    }
    // The view holds one entry per system, not per particle: three particles are alive here.
    EXPECT_EQ(module->view().particles.size(), 1u);
    // 1.6 s in total is past the 1.5 s lifetime. With its last particle gone the system stops
    // playing and leaves the view.
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(module->view().particles.empty());
}

TEST_F(EffectsTest, EmissionRateDurationAndStop) {
    ParticleSystem* ps = MakeSystem(Vec3::Zero());
    ps->emission.rateOverTime = 50.0f;
    // Ten seconds outlasts the whole test, so the count changes through emission or clearing and
    // never through age.
    ps->main.startLifetime = 10.0f;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->Play();
    Run(0.5f);
    // 50 per second for 0.5 s gives 25; one particle of slack covers rounding at a frame border.
    EXPECT_NEAR(ps->particleCount(), 25, 1);
    EXPECT_TRUE(ps->isEmitting());
    Run(1.0f);
    // The emitter stopped at its duration; the particles live on.
    EXPECT_NEAR(ps->particleCount(), 50, 1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());

    ps->main.loop = true;
    // Playing again starts a new emission run on top of the 50 living particles; 0.2 s adds about
    // ten.
    ps->Play();
    Run(0.2f);
    const int before = ps->particleCount();
    EXPECT_GT(before, 50);
    ps->Stop();
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), before);  // stopped emitting, nothing died yet
    // Unlike the plain Stop above, this removes the living particles at once, without waiting for
    // a frame.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(EffectsTest, ShapeSpeedAndTheCapShapeNewParticles) {
    ParticleSystem* ps = MakeSystem(Vec3(5, 0, 0));
    ps->transform()->SetEulerAngles(Vec3(-90, 0, 0));  // the cone opens upwards
    ps->shape.shapeType = ParticleShapeType::Cone;
    ps->shape.angle = 20.0f;
    ps->shape.radius = 0.5f;
    ps->main.startSpeed = 4.0f;
    ps->main.maxParticles = 40;
    // Asks for more than maxParticles allows, so the surplus 60 are dropped. No frame runs
    // afterwards, so the checks see positions and velocities as they were at birth.
    ps->Emit(100);
    ASSERT_EQ(ps->particleCount(), 40);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 4.0f, 1e-3f);
        // A direction within 20 degrees of straight up keeps at least 4 * cos(20.5) = 3.75 of its
        // speed in y, with half a degree of slack.
        EXPECT_GE(p.velocity.y, 4.0f * std::cos(20.5f * Mathf::Deg2Rad));
        EXPECT_LE(Vec3::Distance(p.position, Vec3(5, 0, 0)), 0.5f + 1e-4f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);  // on the cone's base disc
    }
}

TEST_F(EffectsTest, ChildrenFollowPlayAndStopAndLocalParticlesMoveWithTheEmitter) {
    ParticleSystem* parent = MakeSystem(Vec3::Zero());
    GameObject* child = GameObject::Create("Child", parent->transform());
    auto* sub = child->AddComponent<ParticleSystem>();
    sub->main.playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(sub->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(sub->isStopped());
    // Passing false leaves the children out, so the child stays stopped while its parent plays.
    parent->Play(false);
    EXPECT_FALSE(sub->isPlaying());

    // Local simulation: particles keep their place relative to a moving emitter.
    sub->main.startSpeed = 0.0f;
    sub->emission.rateOverTime = 0.0f;
    sub->Emit(1);
    // This position is in the emitter's own space. With zero start speed it must stay exactly
    // equal while the parent carries the child 10 units away.
    const Vec3 local = sub->particles()[0].position;
    parent->transform()->SetPosition(Vec3(10, 0, 0));
    Run(0.1f);
    EXPECT_EQ(sub->particles()[0].position, local);
}

TEST_F(EffectsTest, TrailRecordsWhileEmittingAndForgetsOldPoints) {
    GameObject* go = GameObject::Create("Skid");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Each 0.2 step exceeds the 0.1 minimum distance, so every frame adds a point. The 20 frames
    // last 0.4 s, less than the 0.5 s a point lives, so none has expired yet.
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition(Vec3(0.2f * static_cast<float>(i), 0, 0));
        rt.Frame(0.02f);
    }
    EXPECT_EQ(trail->positionCount(), 20);
    EXPECT_EQ(trail->GetPosition(19), Vec3(3.8f, 0, 0));
    ASSERT_EQ(module->view().trails.size(), 1u);
    EXPECT_EQ(module->view().trails[0].points.size(), 20u);

    // Standing still adds nothing; not emitting adds nothing; old points age out.
    rt.Frame(0.02f);
    EXPECT_EQ(trail->positionCount(), 20);
    trail->emitting = false;
    go->transform()->SetPosition(Vec3(10, 0, 0));
    // Long enough for the oldest points to pass 0.5 s but not the newest, which are a little over
    // 0.3 s old, so the trail is partly gone.
    Run(0.3f);
    EXPECT_LT(trail->positionCount(), 20);
    EXPECT_GT(trail->positionCount(), 0);
    for (const TrailPoint& p : trail->points()) EXPECT_LE(Time::time() - p.time, 0.5f + 1e-4f);
    // Another 0.6 s outlives even the newest point. The move to x = 10 left none, as emitting was
    // off.
    Run(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;
    rt.Frame(0.02f);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
