// The race level's frame: the shipped race scene loaded through the game's own start-up, the
// race started (seven opponents on the grid), run five seconds past GO with the autopilot so
// the pack is spread out ahead of the player's car, then timed frame by frame.
//
// BM_RaceFrameHeadless: one whole headless frame (physics steps, eight cars with their AI,
// the race manager, the UI) at 1/60 s; run it pinned to one core (taskset -c N).
// BM_RaceFrameRender: the same frame drawn offscreen at 1280x720 on this machine's GL (Mesa's
// software rasteriser on a build server); fps counts the whole frame, simulation included,
// each frame waited for as a window's buffer swap waits for it (CARSANDBOX_BENCH_PIPELINED=1
// lets the next frame start while the rasteriser still works on the last one).
// CARSANDBOX_BENCH_SHOT=frame.png saves the 120th frame drawn, before the timing (and
// frame.png.plain.png the same frame drawn without batches and chunks);
// CARSANDBOX_BENCH_NO_BATCHING=1 draws every renderer on its own (GlDrawOptions::batching off), for
// comparing; CARSANDBOX_BENCH_PASSES=1 waits for every pass and reports each one's milliseconds
// (the waits cost the overlap of the passes, so the frame then takes longer).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Hosts.h"
#include "app/WindowHostRender.h"
#include "bench/FrameMeasures.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Screenshot.h"
#include "game/modes/RaceController.h"

namespace {

using benchsupport::AddPassTimes;
using benchsupport::FrameClock;
using benchsupport::ProcessCpuMs;
using benchsupport::ReportPassTimes;

constexpr float kDt = 1.0f / 60.0f;

carsandbox::HostOptions Options(bool offscreen) {
    static const std::string data =
        (std::filesystem::temp_directory_path() / ("race_bench_" + std::to_string(getpid())))
            .string();
    std::vector<const char*> argv = {"race_bench",  offscreen ? "--offscreen" : "--headless",
                                     "--scene",     "race",
                                     "--autopilot", "--seed",
                                     "1",           "--data-dir",
                                     data.c_str()};
    if (offscreen) {
        argv.push_back("--screenshot");
        argv.push_back("unused.png");
    }
    carsandbox::HostOptions o;
    std::string error;
    if (!carsandbox::ParseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error))
        std::abort();
    return o;
}

// Writes the last frame to `shot`, then the same frame drawn again without batches and chunks
// to `shot`.plain.png, for comparing the two.
void SaveShots(const std::string& shot, engine::GlBackend& backend, engine::RenderModule& render) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (backend.ReadPixels(rgba, w, h)) engine::WritePng(shot, w, h, rgba);
    const engine::GlDrawOptions options = backend.drawOptions();
    engine::GlDrawOptions plain = options;
    plain.batching = plain.chunkedMeshes = false;
    backend.SetDrawOptions(plain);
    backend.Draw(render.view());
    if (backend.ReadPixels(rgba, w, h)) engine::WritePng(shot + ".plain.png", w, h, rgba);
    backend.SetDrawOptions(options);
}

// Loads the level, presses start and runs to five seconds past GO.
bool StartRace(engine::Runtime& runtime, const carsandbox::HostOptions& o) {
    if (!carsandbox::LoadStartScene(o)) return false;
    for (int i = 0; i < 30; ++i) runtime.Frame(kDt);
    RaceController* race = RaceController::Instance.Get();
    if (!race) return false;
    race->OnClick_StartRace();
    for (int i = 0; i < 8 * 60; ++i) runtime.Frame(kDt);
    return race->phase() == RaceController::Phase::Running && race->racers.size() == 7;
}

void BM_RaceFrameHeadless(benchmark::State& state) {
    const carsandbox::HostOptions o = Options(false);
    if (!carsandbox::PrepareRun(o)) return state.SkipWithError("start-up failed");
    engine::Runtime runtime;
    if (!carsandbox::InstallModules(runtime, o)) return state.SkipWithError("modules failed");
    if (!StartRace(runtime, o))
        return state.SkipWithError("the race did not start with 7 opponents");
    for (auto _ : state) runtime.Frame(kDt);
    state.counters["opponents"] = static_cast<double>(RaceController::Instance->racers.size());
}

void BM_RaceFrameRender(benchmark::State& state) {
    const carsandbox::HostOptions o = Options(true);
    if (!carsandbox::PrepareRun(o)) return state.SkipWithError("start-up failed");
    std::string why;
    auto context = engine::OffscreenContext::Create(&why);
    if (!context) return state.SkipWithError(("no OpenGL context: " + why).c_str());
    auto backend = engine::GlBackend::Create(engine::GlBackend::Output::Offscreen, &why);
    if (!backend) return state.SkipWithError(("no GL backend: " + why).c_str());
    {
        engine::Runtime runtime;
        if (!carsandbox::InstallModules(runtime, o)) return state.SkipWithError("modules failed");
        carsandbox::SetDrawableSize(&runtime, *backend, 1280, 720);
        engine::RenderModule& render = carsandbox::AttachRenderer(runtime, backend.get());
        render.SetBackend(nullptr);
        if (!StartRace(runtime, o)) return state.SkipWithError("the race did not start");
        render.SetBackend(backend.get());
        if (std::getenv("CARSANDBOX_BENCH_NO_BATCHING")) {
            engine::GlDrawOptions options = backend->drawOptions();
            options.batching = false;
            backend->SetDrawOptions(options);
        }
        runtime.Frame(kDt);  // uploads and targets out of the timing
        if (const char* shot = std::getenv("CARSANDBOX_BENCH_SHOT")) {
            // Always the same frame: two seconds into the drawing, before the timing.
            for (int i = 0; i < 120; ++i) runtime.Frame(kDt);
            SaveShots(shot, *backend, render);
        }
        const bool passes = std::getenv("CARSANDBOX_BENCH_PASSES") != nullptr;
        const bool pipelined = std::getenv("CARSANDBOX_BENCH_PIPELINED") != nullptr;
        backend->SetPassTiming(passes);
        engine::GlPassTimes sum;
        FrameClock clock;
        const double cpu0 = ProcessCpuMs();
        clock.Start();
        for (auto _ : state) {
            runtime.Frame(kDt);
            if (!pipelined) backend->Finish();
            clock.Lap();
            if (passes) AddPassTimes(sum, backend->passTimes());
        }
        clock.Report(state);
        const double frames = static_cast<double>(state.iterations());
        if (passes) ReportPassTimes(state, sum, frames);
        backend->SetPassTiming(false);
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["cpuMsAllThreads"] = (ProcessCpuMs() - cpu0) / frames;
        const auto& stats = backend->lastFrame();
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        state.counters["shadowCasters"] = stats.shadowCasters;
        state.counters["shadowTriangles"] = stats.shadowTriangles;
        state.counters["lightPasses"] = stats.lightPasses;
        state.counters["shadowDraws"] = stats.shadowDrawCalls;
        state.counters["batches"] = stats.batches;
        state.counters["batchedRenderers"] = stats.batchedRenderers;
        state.counters["sceneWidth"] = stats.sceneWidth;
        state.counters["samples"] = stats.samples;
        render.SetBackend(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RaceFrameRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_MAIN();
