/*
 * Writes a JSON line per minute of game time, and one at the end, with the process's memory and
 * the number of transforms and bodies holding NaN or infinity. The constructor opens the file and
 * ok() tells the host whether that worked. Frame decides by game time whether a line is due,
 * Finish does not wait for one, and both go through Write. An empty path turns all of this off.
 */
#include "app/RunHealth.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace carsandbox {
namespace {

bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const engine::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// VmRSS and VmHWM (peak) of this process in kB, from /proc; 0 where there is no /proc.
void Memory(long& rssKb, long& peakKb) {
    rssKb = peakKb = 0;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        // atol skips the blanks after the six-character label and stops at the unit: "VmRSS:  5120
        // kB" gives 5120.
        if (std::strncmp(line, "VmRSS:", 6) == 0) rssKb = std::atol(line + 6);
        if (std::strncmp(line, "VmHWM:", 6) == 0) peakKb = std::atol(line + 6);
    }
    std::fclose(f);
}

}  // namespace

RunHealth::RunHealth(const std::string& file) : path_(file) {
    if (path_.empty()) return;
    out_.open(path_, std::ios::trunc);
    if (!out_) engine::Log::Error("Could not write health lines to {}", path_);
}

void RunHealth::Frame(const engine::Runtime& runtime, double gameTime) {
    if (path_.empty() || gameTime < next_) return;
    // Steps from the due time, not from gameTime, so lateness does not add up: a line written at
    // 60.01 leaves the next due at 120.
    next_ += 60.0;
    Write(runtime, gameTime);
}

void RunHealth::Finish(const engine::Runtime& runtime, double gameTime) {
    if (!path_.empty()) Write(runtime, gameTime);
}

void RunHealth::Write(const engine::Runtime& runtime, double gameTime) {
    long objects = 0, badTransforms = 0, bodies = 0, badBodies = 0;
    runtime.ForEachObject([&](engine::GameObject* go) {
        ++objects;
        const engine::Transform* t = go->transform();
        // Counted once per transform, even when position and rotation are both bad.
        if (!Finite(t->position()) || !Finite(t->rotation())) ++badTransforms;
        for (engine::Rigidbody* rb : go->GetComponents<engine::Rigidbody>()) {
            ++bodies;
            if (!Finite(rb->velocity()) || !Finite(rb->angularVelocity())) ++badBodies;
        }
    });
    long rssKb = 0, peakKb = 0;
    Memory(rssKb, peakKb);
    const nlohmann::json line = {{"time_s", std::round(gameTime * 1000.0) / 1000.0},
                                 {"rss_kb", rssKb},
                                 {"peak_rss_kb", peakKb},
                                 {"objects", objects},
                                 {"bodies", bodies},
                                 {"non_finite_transforms", badTransforms},
                                 {"non_finite_bodies", badBodies}};
    // Flushed line by line, so the lines so far are in the file if the run dies later.
    out_ << line.dump() << '\n' << std::flush;
    if (badTransforms + badBodies > 0)
        engine::Log::Error("Health at {:.0f} s: {} transform(s) and {} body(ies) are not finite",
                           gameTime, badTransforms, badBodies);
}

}  // namespace carsandbox
