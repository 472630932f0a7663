// The headless host: a fixed frame time, no window and no sound device. Used by tests,
// benchmarks and scripted runs; writes a JSON report at the end.
#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/FrameLoop.h"
#include "app/Hosts.h"
#include "app/ReportSections.h"
#include "app/RunHealth.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace carsandbox {
namespace {

long FramesToRun(const HostOptions& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<long>(std::llround(*o.seconds / o.dt));
    engine::Log::Info("No --seconds or --frames given; running 10 seconds");
    return static_cast<long>(std::llround(10.0 / o.dt));
}

class HeadlessRun final : public FrameLoop {
public:
    HeadlessRun(const HostOptions& o, long frames)
        : o_(o), frames_(frames), dt_(static_cast<float>(o.dt)), health_(o.healthFile) {}

    // False (logged) when the run cannot start; the code to exit with is then `code`.
    bool Start(int& code) {
        code = 2;
        if (!InstallModules(runtime_, o_)) return false;
        if (!LoadStartScene(o_)) return false;
        return health_.ok();
    }

    bool Frame() override {
        if (done_ >= frames_) return false;
        runtime_.Frame(dt_);
        health_.Frame(runtime_, engine::Time::timeAsDouble());
        ++done_;
        return true;
    }

    int Finish() override {
        health_.Finish(runtime_, engine::Time::timeAsDouble());
        runtime_.SendApplicationQuit();  // also saves the stored settings
        return o_.reportFile.empty() ? 0 : WriteReport();
    }

private:
    int WriteReport() {
        nlohmann::json report;
        const engine::Scene& scene = runtime_.activeScene();
        report["scene"] = {{"name", scene.name()}, {"index", scene.buildIndex()}};
        report["frames"] = done_;
        report["time"] = engine::Time::timeAsDouble();
        engine::RunReport::Fill(report);
        auto counts = engine::Log::Counts();
        report["logs"] = {
            {"info", counts.info}, {"warning", counts.warning}, {"error", counts.error}};
        report["errors"] = engine::Log::FirstErrors();
        std::ofstream out(o_.reportFile, std::ios::binary | std::ios::trunc);
        out << report.dump(2) << '\n';
        out.close();
        if (!out) {
            engine::Log::Error("Could not write the report to {}", o_.reportFile);
            return 1;
        }
        return 0;
    }

    const HostOptions& o_;
    const long frames_;
    const float dt_;
    long done_ = 0;
    engine::Runtime runtime_;
    RunHealth health_;
};

}  // namespace

int RunHeadless(const HostOptions& o) {
    if (!PrepareRun(o)) return 2;
    if (!o.reportFile.empty()) AddRunReportSections();
    HeadlessRun run(o, FramesToRun(o));
    int code = 0;
    if (!run.Start(code)) return code;
    // A plain loop everywhere, also under node: a headless run has no page to give time to.
    return RunFramesNow(run);
}

}  // namespace carsandbox
