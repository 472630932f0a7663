#pragma once
// What the drawn-frame benchmarks measure beside Google Benchmark's own time: wall-clock frame
// times, the process's CPU time over all threads, and the backend's per-pass times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "engine/render/gl/GlBackend.h"

namespace benchsupport {

// Wall-clock frame times: the median and the fastest tenth's edge (on a shared machine the
// quiet stretches show in the latter).
class FrameClock {
public:
    void Start() { last_ = Clock::now(); }
    void Lap() {
        const Clock::time_point now = Clock::now();
        ms_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["frameMsP50"] = ms_[ms_.size() / 2];
        state.counters["frameMsP10"] = ms_[ms_.size() / 10];
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
    std::vector<double> ms_;
};

// CPU time of the whole process (every thread, the rasteriser's too), in milliseconds.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline void AddPassTimes(engine::GlPassTimes& sum, const engine::GlPassTimes& t) {
    sum.shadow += t.shadow;
    sum.opaque += t.opaque;
    sum.transparent += t.transparent;
    sum.billboards += t.billboards;
    sum.post += t.post;
    sum.ui += t.ui;
}

// The mean time of each pass over `frames` frames.
inline void ReportPassTimes(benchmark::State& state, const engine::GlPassTimes& sum,
                            double frames) {
    state.counters["shadowMs"] = sum.shadow / frames;
    state.counters["opaqueMs"] = sum.opaque / frames;
    state.counters["transparentMs"] = sum.transparent / frames;
    state.counters["particlesMs"] = sum.billboards / frames;
    state.counters["postMs"] = sum.post / frames;
    state.counters["uiMs"] = sum.ui / frames;
}

}  // namespace benchsupport
