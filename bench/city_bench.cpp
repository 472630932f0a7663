// Cost of a frame of the shipped city, headless on one core: 30 ambient traffic cars driving
// round the player, the three police cars all chasing the player's car (which drives up the
// street), the parked cars, props, delivery spots and level clock. Frames of 1/60 s, so a
// frame holds one or two 0.013 s physics steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameMeasures.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/AmbientTraffic.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Screenshot.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

namespace {

using benchsupport::AddPassTimes;
using benchsupport::FrameClock;
using benchsupport::ProcessCpuMs;
using benchsupport::ReportPassTimes;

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
    Vexa::CarController* player =
        Vexa::GameController::Instance ? Vexa::GameController::Instance->PlayerCar1() : nullptr;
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
// software rasteriser) from the player's chase camera, each frame simulated and drawn and
// waited for. Time and fps are wall-clock; the CPU column is the main thread's.
// CARSANDBOX_BENCH_PASSES=1 waits for every pass and reports each one's milliseconds;
// CARSANDBOX_BENCH_SHOT=frame.png saves the 120th frame drawn, before the timing;
// CARSANDBOX_BENCH_NO_OCCLUSION=1 draws what the buildings hide too (for comparing frames).
void BM_CityRenderedFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    std::string why;
    auto context = engine::OffscreenContext::Create(&why);
    auto backend =
        context ? engine::GlBackend::Create(engine::GlBackend::Output::Offscreen, &why) : nullptr;
    if (!backend) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    engine::Runtime rt;
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    auto* render =
        static_cast<engine::RenderModule*>(rt.AddModule(std::make_unique<engine::RenderModule>()));
    engine::RenderSurface::SetSize(1280, 720);
    backend->SetOutputSize(1280, 720);
    if (!engine::SceneManager::LoadBuildList() || !engine::SceneManager::LoadSceneNow("city")) {
        state.SkipWithError("city scene did not load");
        return;
    }
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) rt.Frame(dt);
    if (std::getenv("CARSANDBOX_BENCH_NO_OCCLUSION")) {
        engine::GlDrawOptions options;
        options.occlusionCulling = false;
        backend->SetDrawOptions(options);
    }
    render->SetBackend(backend.get());
    rt.Frame(dt);
    backend->Finish();
    if (const char* shot = std::getenv("CARSANDBOX_BENCH_SHOT")) {
        // Always the same frame: two seconds into the drawing, before the timing.
        for (int i = 0; i < 120; ++i) rt.Frame(dt);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (backend->ReadPixels(rgba, w, h)) engine::WritePng(shot, w, h, rgba);
    }
    const bool passes = std::getenv("CARSANDBOX_BENCH_PASSES") != nullptr;
    backend->SetPassTiming(passes);
    engine::GlPassTimes sum;
    FrameClock clock;
    const double cpu0 = ProcessCpuMs();
    clock.Start();
    for (auto _ : state) {
        rt.Frame(dt);
        backend->Finish();
        clock.Lap();
        if (passes) AddPassTimes(sum, backend->passTimes());
    }
    backend->SetPassTiming(false);
    const double frames = double(state.iterations());
    render->SetBackend(nullptr);
    clock.Report(state);
    // Frames per second of wall-clock time (the benchmark measures real time).
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpuMsAllThreads"] = (ProcessCpuMs() - cpu0) / frames;
    const engine::GlFrameStats& stats = backend->lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["shadowDraws"] = stats.shadowDrawCalls;
    state.counters["shadowTriangles"] = stats.shadowTriangles;
    state.counters["occludedRenderers"] = stats.occludedRenderers;
    state.counters["occludedChunks"] = stats.occludedChunks;
    if (passes) ReportPassTimes(state, sum, frames);
}
BENCHMARK(BM_CityRenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
