// The headless host: a fixed frame time, no window and no sound device. Used by tests,
// benchmarks and scripted runs; writes a JSON report at the end.
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Hosts.h"
#include "app/ReportSections.h"
#include "app/RunHealth.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace carsandbox {

int RunHeadless(const HostOptions& o) {
    if (!PrepareRun(o)) return 2;
    if (!o.reportFile.empty()) AddRunReportSections();
    engine::Runtime runtime;
    if (!InstallModules(runtime, o)) return 2;
    if (!LoadStartScene(o)) return 2;

    long frames = 0;
    if (o.frames)
        frames = *o.frames;
    else if (o.seconds)
        frames = static_cast<long>(std::llround(*o.seconds / o.dt));
    else {
        frames = static_cast<long>(std::llround(10.0 / o.dt));
        engine::Log::Info("No --seconds or --frames given; running 10 seconds");
    }
    RunHealth health(o.healthFile);
    if (!health.ok()) return 2;
    const float dt = static_cast<float>(o.dt);
    for (long i = 0; i < frames; ++i) {
        runtime.Frame(dt);
        health.Frame(runtime, engine::Time::timeAsDouble());
    }
    health.Finish(runtime, engine::Time::timeAsDouble());

    runtime.SendApplicationQuit();  // also saves the stored settings

    if (!o.reportFile.empty()) {
        nlohmann::json report;
        const engine::Scene& scene = runtime.activeScene();
        report["scene"] = {{"name", scene.name()}, {"index", scene.buildIndex()}};
        report["frames"] = frames;
        report["time"] = engine::Time::timeAsDouble();
        engine::RunReport::Fill(report);
        auto counts = engine::Log::Counts();
        report["logs"] = {
            {"info", counts.info}, {"warning", counts.warning}, {"error", counts.error}};
        report["errors"] = engine::Log::FirstErrors();
        std::ofstream out(o.reportFile, std::ios::binary | std::ios::trunc);
        out << report.dump(2) << '\n';
        out.close();
        if (!out) {
            engine::Log::Error("Could not write the report to {}", o.reportFile);
            return 1;
        }
    }
    return 0;
}

}  // namespace carsandbox
