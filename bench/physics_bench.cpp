// Physics layer costs: a pile of boxes settling on a plane (time per fixed step), rebuilding a
// car-sized convex mesh collider after a deformation (time per rebuild), and ray casts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

void Ground() {
    auto* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    g->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
}

// 1,000 unit boxes on a 10 x 10 grid, 10 high with gaps, slightly turned so they tumble.
void Boxes(int count) {
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("Box");
        const int x = i % 10, z = (i / 10) % 10, y = i / 100;
        go->transform()->SetPosition({x * 1.5f - 7.0f, 0.6f + y * 1.2f, z * 1.5f - 7.0f});
        go->transform()->SetEulerAngles({0.0f, static_cast<float>(i * 7 % 90), 5.0f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
}

// Time per fixed step over the first `steps` steps after dropping the boxes (everything moving
// at first, most of it asleep by the end).
void BM_ThousandBoxesSettling(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    Log::SetEcho(false);
    double stepSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<Runtime>();
        Time::SetFixedDeltaTime(kStep);
        rt->AddModule(std::make_unique<PhysicsModule>());
        Ground();
        Boxes(1000);
        rt->Frame(0.0f);  // builds the world
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) rt->Frame(kStep);
        stepSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_step"] =
        1e3 * stepSeconds / (static_cast<double>(steps) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThousandBoxesSettling)
    ->Arg(50)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A car body shell: 2,000 points on a squashed ellipsoid.
std::vector<Vec3> Shell(int n, float dent) {
    std::vector<Vec3> v;
    v.reserve(n);
    const float golden = 2.39996323f;
    for (int i = 0; i < n; ++i) {
        const float y = 1.0f - 2.0f * (i + 0.5f) / n;
        const float r = std::sqrt(1.0f - y * y);
        const float a = golden * i;
        Vec3 p(std::cos(a) * r * 0.9f, y * 0.6f, std::sin(a) * r * 2.2f);
        if (p.z > 2.2f - dent) p.z = 2.2f - dent - (p.z - (2.2f - dent)) * 0.3f;
        v.push_back(p);
    }
    return v;
}

std::vector<uint32_t> ShellTriangles(int n) {
    std::vector<uint32_t> t;
    for (int i = 0; i + 2 < n; ++i) {
        t.push_back(static_cast<uint32_t>(i));
        t.push_back(static_cast<uint32_t>(i + 1));
        t.push_back(static_cast<uint32_t>(i + 2));
    }
    return t;
}

// Convex hull collider on a dynamic body: new vertices in, hull, compound and mass properties
// rebuilt.
void BM_ConvexMeshRebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Time::SetFixedDeltaTime(kStep);
    rt.AddModule(std::make_unique<PhysicsModule>());
    auto* car = GameObject::Create("Car");
    auto* mesh = car->AddComponent<MeshCollider>();
    mesh->SetConvex(true);
    mesh->SetMesh(Shell(n, 0.0f), {});
    car->AddComponent<Rigidbody>()->SetMass(1200.0f);
    rt.Frame(kStep);
    std::vector<std::vector<Vec3>> dents = {Shell(n, 0.05f), Shell(n, 0.1f)};
    size_t k = 0;
    for (auto _ : state) {
        mesh->SetMesh(dents[k++ & 1], {});
        Physics::SyncTransforms();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvexMeshRebuild)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same shell as an exact triangle mesh on a static object (tree rebuilt each time).
void BM_StaticTriangleMeshRebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    rt.AddModule(std::make_unique<PhysicsModule>());
    auto* mesh = GameObject::Create("Wreck")->AddComponent<MeshCollider>();
    const auto tris = ShellTriangles(n);
    std::vector<std::vector<Vec3>> dents = {Shell(n, 0.05f), Shell(n, 0.1f)};
    size_t k = 0;
    for (auto _ : state) {
        mesh->SetMesh(dents[k++ & 1], tris);
        Physics::SyncTransforms();
    }
}
BENCHMARK(BM_StaticTriangleMeshRebuild)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Wheel-style down casts into a settled field of 1,000 boxes.
void BM_RaycastsIntoBoxField(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    Time::SetFixedDeltaTime(kStep);
    rt.AddModule(std::make_unique<PhysicsModule>());
    Ground();
    Boxes(1000);
    for (int i = 0; i < 100; ++i) rt.Frame(kStep);
    int i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Vec3 from((i % 37) * 0.4f - 7.0f, 20.0f, (i % 41) * 0.4f - 7.0f);
        benchmark::DoNotOptimize(Physics::Raycast(from, Vec3::Down(), hit, 30.0f));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastsIntoBoxField);

}  // namespace

BENCHMARK_MAIN();
