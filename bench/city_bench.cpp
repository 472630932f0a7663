// Cost of a frame of the shipped city, headless on one core: 30 ambient traffic cars driving
// round the player, the three police cars all chasing the player's car (which drives up the
// street), the parked cars, props, delivery spots and level clock. Frames of 1/60 s, so a
// frame holds one or two 0.013 s physics steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/platform/AmbientTraffic.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

namespace {

void BM_CityFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    if (!engine::SceneManager::LoadBuildList() || !engine::SceneManager::LoadSceneNow("city")) {
        state.SkipWithError("city scene did not load");
        return;
    }
    const float dt = 1.0f / 60.0f;
    rt.Frame(dt);
    Vexa::CarController* player = Vexa::GameController::Instance
                                      ? Vexa::GameController::Instance->PlayerCar1()
                                      : nullptr;
    for (auto* police : engine::FindObjectsOfType<PoliceCarLogic>()) police->StartChasing(player);
    // Until the traffic is full.
    for (int i = 0; i < 600; ++i) rt.Frame(dt);
    for (auto _ : state) rt.Frame(dt);
    const engine::AmbientTraffic* traffic = engine::AmbientTraffic::Instance();
    state.counters["traffic_cars"] = traffic ? static_cast<double>(traffic->Vehicles().size()) : 0;
    int chasing = 0;
    for (auto* police : engine::FindObjectsOfType<PoliceCarLogic>()) chasing += police->IsInChase;
    state.counters["police_chasing"] = chasing;
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);

// The same city drawn at 1280x720 offscreen (the GL this machine has: on a build server the
// software rasteriser) from the player's chase camera, each frame simulated and drawn.
void BM_CityRenderedFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    std::string why;
    auto context = engine::OffscreenContext::Create(&why);
    auto backend = context ? engine::GlBackend::Create(engine::GlBackend::Output::Offscreen, &why)
                           : nullptr;
    if (!backend) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    engine::Runtime rt;
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    auto* render = static_cast<engine::RenderModule*>(
        rt.AddModule(std::make_unique<engine::RenderModule>()));
    engine::RenderSurface::SetSize(1280, 720);
    backend->SetOutputSize(1280, 720);
    if (!engine::SceneManager::LoadBuildList() || !engine::SceneManager::LoadSceneNow("city")) {
        state.SkipWithError("city scene did not load");
        return;
    }
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) rt.Frame(dt);
    render->SetBackend(backend.get());
    rt.Frame(dt);
    backend->Finish();
    for (auto _ : state) {
        rt.Frame(dt);
        backend->Finish();
    }
    render->SetBackend(nullptr);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = backend->lastFrame().drawCalls;
    state.counters["triangles"] = backend->lastFrame().triangles;
}
BENCHMARK(BM_CityRenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
