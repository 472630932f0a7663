// The test drive drawn offscreen at 1280x720 on this machine's GL (Mesa's software rasteriser
// on a build server), each frame simulated and drawn, from two seconds in: the native figure
// beside the browser build's frame time on the same level (scripts/web_browser_test.py).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Hosts.h"
#include "app/WindowHostRender.h"
#include "bench/OffscreenGl.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_TestDriveRenderedFrame(benchmark::State& state) {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("testdrive_bench_" + std::to_string(getpid())))
            .string();
    std::vector<const char*> argv = {"testdrive_bench", "--offscreen", "--scene",
                                     "testdrive",       "--data-dir",  data.c_str(),
                                     "--screenshot",    "unused.png"};
    carsandbox::HostOptions o;
    std::string error;
    if (!carsandbox::ParseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error))
        return state.SkipWithError(error.c_str());
    if (!carsandbox::PrepareRun(o)) return state.SkipWithError("start-up failed");
    benchsupport::OffscreenGl& gl = benchsupport::OffscreenGl::Get();
    if (!gl.backend) return state.SkipWithError(("no OpenGL context: " + gl.reason).c_str());
    engine::GlBackend* backend = gl.backend.get();
    {
        engine::Runtime runtime;
        if (!carsandbox::InstallModules(runtime, o)) return state.SkipWithError("modules failed");
        carsandbox::SetDrawableSize(&runtime, *backend, 1280, 720);
        engine::RenderModule& render = carsandbox::AttachRenderer(runtime, backend);
        render.SetBackend(nullptr);
        if (!carsandbox::LoadStartScene(o)) return state.SkipWithError("no test drive");
        for (int i = 0; i < 2 * 60; ++i) runtime.Frame(kDt);
        render.SetBackend(backend);
        runtime.Frame(kDt);  // uploads and targets out of the timing
        backend->Finish();
        for (auto _ : state) {
            runtime.Frame(kDt);
            backend->Finish();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        render.SetBackend(nullptr);
        runtime.SendApplicationQuit();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_TestDriveRenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_MAIN();
