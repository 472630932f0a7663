// Cost of component dispatch: spawning behaviours and running frames over them.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"

namespace {

// A component with almost no work of its own, so the timings mostly show the engine's cost. It
// overrides both Update and FixedUpdate, so a frame exercises both kinds of dispatch.
class Spinner : public engine::Behaviour {
    ENGINE_TYPE(Spinner, engine::Behaviour)
    float angle = 0.0f;
    float speed = 90.0f;
    void Update() override { angle += speed * 0.016f; }
    void FixedUpdate() override { angle -= 0.001f; }
};
void Spinner::Reflect(engine::TypeBuilder<Spinner>& t) {
    t.Field("speed", &Spinner::speed);
}
ENGINE_REGISTER(Spinner)

void BM_SpawnBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built anew in each iteration, so every round starts empty; creating and destroying the
        // runtime is part of the measured time.
        engine::Runtime rt;
        for (int i = 0; i < n; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
        // Keeps the compiler from discarding the count as an unused result.
        benchmark::DoNotOptimize(rt.liveComponentCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpawnBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_InstantiateCopies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Runtime rt;
        engine::GameObject* original = engine::GameObject::Create("original");
        original->AddComponent<Spinner>();
        // The original stays alive beside its copies, so an argument of 10000 ends with 10001
        // objects, of which 10000 count as items.
        for (int i = 0; i < n; ++i) engine::Instantiate(original);
        benchmark::DoNotOptimize(rt.liveComponentCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstantiateCopies)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameOverBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < n; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
    // One frame outside the timed loop, so first-frame work on the new components is not measured.
    rt.Frame(1.0f / 60.0f);
    for (auto _ : state) rt.Frame(1.0f / 60.0f);  // one frame: ~1.3 fixed steps + update
    // Items are component frames: 10000 components over 100 iterations count as 1000000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOverBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
