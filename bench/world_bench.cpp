// A street's worth of world objects on one core: 150 jointed props (posts held to the ground),
// 12 crash-test dummies of six limbs and 30 blast barrels on a floor. One 50 Hz frame of the
// world with everything at rest (asleep), and with everything awake after the barrels burst
// (the blast is repeated, outside the timing, every half second so nothing falls asleep).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/ExplosiveBarrel.h"
#include "game/world/PhysicsJointSetup.h"
#include "game/world/Ragdoll.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;

engine::GameObject* Solid(const char* name, Vec3 at, Vec3 size, float mass,
                          engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return go;
}

struct Street {
    Street() {
        engine::Log::SetEcho(false);
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(kStep);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        Solid("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, 0.0f);
        // 150 posts in a 15 x 10 grid, 2 m apart, each held upright at its foot.
        for (int i = 0; i < 150; ++i) {
            const Vec3 at(-14.0f + 2.0f * (i % 15), 1.5f, -9.0f + 2.0f * (i / 15));
            engine::GameObject* post = engine::GameObject::Create("Post");
            post->transform()->SetPosition(at);
            post->SetActive(false);
            post->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 3.0f, 0.2f});
            post->AddComponent<PhysicsJointSetup>()->angleLimit = i % 2 ? 20 : 0;
            post->SetActive(true);
        }
        // 30 barrels between the posts.
        for (int i = 0; i < 30; ++i) {
            const Vec3 at(-13.0f + 4.0f * (i % 8), 0.46f, -8.0f + 5.0f * (i / 8));
            engine::GameObject* b = Solid("Barrel", at, {0.6f, 0.92f, 0.6f}, 40.0f);
            barrels.push_back(b->AddComponent<ExplosiveBarrel>());
            spots.push_back(at);
        }
        // 12 dummies along the front row.
        for (int d = 0; d < 12; ++d) {
            engine::GameObject* root = engine::GameObject::Create("Dummy");
            const Vec3 at(-13.0f + 2.4f * d, 0.0f, -11.0f);
            auto limb = [&](const char* name, Vec3 local, Vec3 size, float mass,
                            engine::Rigidbody* parent) {
                engine::GameObject* go = Solid(name, at + local, size, mass, root->transform());
                auto* body = go->GetComponent<engine::Rigidbody>();
                if (parent) go->AddComponent<engine::CharacterJoint>()->connectedBody = parent;
                return body;
            };
            auto* pelvis = limb("Pelvis", {0, 0.95f, 0}, {0.36f, 0.2f, 0.22f}, 0.3f, nullptr);
            auto* torso = limb("Torso", {0, 1.3f, 0}, {0.42f, 0.5f, 0.24f}, 0.5f, pelvis);
            limb("Head", {0, 1.7f, 0}, {0.22f, 0.24f, 0.22f}, 0.12f, torso);
            limb("Arm L", {-0.3f, 1.25f, 0}, {0.12f, 0.6f, 0.12f}, 0.08f, torso);
            limb("Arm R", {0.3f, 1.25f, 0}, {0.12f, 0.6f, 0.12f}, 0.08f, torso);
            limb("Legs", {0, 0.42f, 0}, {0.34f, 0.84f, 0.18f}, 0.35f, pelvis);
            root->AddComponent<Ragdoll>();
        }
        // Settle: three seconds, after which resting bodies sleep.
        for (int i = 0; i < 150; ++i) rt.Frame(kStep);
    }

    void Burst() {
        for (ExplosiveBarrel* b : barrels)
            if (!b->isDead) b->TakeHit(b->health + 1.0f);
    }

    // The blast again on every body near a barrel, the way a burst throws them.
    void Blast() {
        for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
            for (const Vec3& at : spots)
                body->AddExplosionForce(8.0f, at, 5.0f, 1.0f, engine::ForceMode::VelocityChange);
    }

    int Awake() const {
        int n = 0;
        for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
            n += !body->IsSleeping();
        return n;
    }

    engine::Runtime rt;
    std::vector<ExplosiveBarrel*> barrels;
    std::vector<Vec3> spots;
};

void BM_WorldObjectsAtRest(benchmark::State& state) {
    Street street;
    for (auto _ : state) street.rt.Frame(kStep);
    state.counters["bodies_awake"] = street.Awake();
}
BENCHMARK(BM_WorldObjectsAtRest)->Unit(benchmark::kMicrosecond);

void BM_WorldObjectsAwakeAfterABurst(benchmark::State& state) {
    Street street;
    street.Burst();
    int n = 0, awake = 0;
    for (auto _ : state) {
        if (++n % 25 == 0) {
            state.PauseTiming();
            awake = street.Awake();
            street.Blast();
            state.ResumeTiming();
        }
        street.rt.Frame(kStep);
    }
    state.counters["bodies_awake"] = awake;
}
BENCHMARK(BM_WorldObjectsAwakeAfterABurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
