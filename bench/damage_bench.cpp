// Crash damage costs: one impact on a 20,000-vertex car body, from the queued hit to the
// uploaded mesh (dent, normals, bounds), and the same with the body's mesh collider rebuilt
// after it, single core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/VehicleDamageController.h"

namespace {

using engine::Vec3;

// A car-sized tube (0.9 m radius, 4.4 m long) of `around` x `along` vertices, closed round.
std::shared_ptr<engine::Mesh> Tube(int around, int along, float radius = 0.9f,
                                   float length = 4.4f) {
    auto mesh = std::make_shared<engine::Mesh>("tube");
    std::vector<Vec3> verts;
    verts.reserve(static_cast<size_t>(around) * along);
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < around; ++i) {
            const float a = 6.2831853f * i / around;
            verts.push_back({std::cos(a) * radius, 0.7f + std::sin(a) * radius * 0.6f,
                             length * (static_cast<float>(j) / (along - 1) - 0.5f)});
        }
    std::vector<uint32_t> tris;
    for (int j = 0; j + 1 < along; ++j)
        for (int i = 0; i < around; ++i) {
            const uint32_t a = j * around + i, b = j * around + (i + 1) % around;
            const uint32_t c = a + around, d = b + around;
            tris.insert(tris.end(), {a, c, d, a, d, b});
        }
    mesh->SetVertices(verts);
    mesh->SetAllTriangles(tris);
    mesh->RecalculateNormals();
    return mesh;
}

// The vehicle: a body of 100 x 200 = 20,000 vertices on a dynamic rigid body, and optionally a
// convex mesh collider of `colliderVerts` vertices that follows the dents (0: none; -1: the
// body mesh itself).
struct Rig {
    explicit Rig(int colliderVerts, bool normals = true) {
        engine::Log::SetEcho(false);
        engine::Time::SetFixedDeltaTime(0.013f);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        auto* root = engine::GameObject::Create("Car");
        auto* rb = root->AddComponent<engine::Rigidbody>();
        rb->SetMass(1400.0f);
        rb->SetUseGravity(false);
        auto* body = engine::GameObject::Create("Body", root->transform());
        body->AddComponent<engine::MeshFilter>()->SetSharedMesh(Tube(100, 200));
        if (colliderVerts < 0) {
            body->AddComponent<engine::MeshCollider>()->SetConvex(true);
        } else if (colliderVerts > 0) {
            auto* shell = engine::GameObject::Create("Shell", root->transform());
            auto* collider = shell->AddComponent<engine::MeshCollider>();
            collider->SetConvex(true);
            auto low = Tube(colliderVerts / 40, 40);
            collider->SetMesh(low->vertices(), low->triangles());
        }
        damage = root->AddComponent<Vexa::VehicleDamageController>();
        damage->DamageDistanceCurve =
            engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
        damage->CalculateNormals = normals;
        rt.Frame(0.013f);  // discovery
        collider = damage->DamageableMeshes.size() > 1 ? damage->DamageableMeshes[1].meshCollider
                                                       : damage->DamageableMeshes[0].meshCollider;
    }

    // A head-on hit at 30 km/h on the front corner: R = 3 x 8.33 / 50 = 0.5 m.
    Vexa::DamageData Hit(int k) const {
        Vexa::DamageData d;
        d.DamagePoint = {0.5f + 0.02f * (k & 7), 0.9f, 2.2f};
        d.DamageForce = {0.0f, 0.0f, -8.333f};
        d.SurfaceNormal = {0.0f, 0.0f, -1.0f};
        return d;
    }

    int Moved() const { return damage->VerticesMoved(); }

    engine::Runtime rt;
    Vexa::VehicleDamageController* damage = nullptr;
    engine::Ref<engine::MeshCollider> collider;
};

// Dent, normals of the touched triangles, bounds and upload.
void BM_ImpactOn20kBody(benchmark::State& state) {
    Rig rig(0, state.range(0) != 0);
    int k = 0;
    for (auto _ : state) {
        rig.damage->DoSetDamage(rig.Hit(k++));
        rig.damage->FinalizeDamage();
    }
    state.counters["vertices"] = rig.damage->DamageableMeshes[0].Verts.size();
    state.counters["moved_after_all"] = rig.Moved();
}
BENCHMARK(BM_ImpactOn20kBody)->ArgName("normals")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same, then the collision shape rebuilt as the physics step does it. Arg: vertices of
// the collider (-1: the 20,000-vertex body mesh itself).
void BM_ImpactOn20kBodyWithCollider(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        rig.damage->DoSetDamage(rig.Hit(k++));
        rig.damage->FinalizeDamage();
        engine::Physics::SyncTransforms();
    }
    state.counters["collider_vertices"] = rig.collider ? rig.collider->vertices().size() : 0;
}
BENCHMARK(BM_ImpactOn20kBodyWithCollider)
    ->ArgName("collider")
    ->Arg(2000)
    ->Arg(-1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
