// The score levels end to end: the real game, headless, driven by the shipped timelines. Each
// run must score, store its best under the level's build index and pay money.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

struct LevelRun {
    const char* scene;
    const char* timeline;
    float seconds;
    const char* mode;     // section under report["modes"]
    const char* bestKey;  // stored best, + build index
};

flowtest::Run Play(const LevelRun& level) {
    const auto root = std::filesystem::path(CARSANDBOX_CONTENT_DIR);
    const auto dir = flowtest::FreshTempFolder(level.scene);
    auto run = flowtest::RunHeadlessIn(dir, std::string("--scene ") + level.scene + " --seconds " +
                                                std::to_string(level.seconds) + " --input " +
                                                (root / "timelines" / level.timeline).string());
    std::filesystem::remove_all(dir);
    return run;
}

TEST(ScoreLevels, EachShippedRunScoresStoresItsBestAndPaysMoney) {
    const LevelRun levels[] = {
        {"drift_arena", "drift_arena.json", 34.0f, "drift", "DscoreHS"},
        {"stunt_park", "stunt_park.json", 22.0f, "stunt", "SscoreHS"},
        {"yard", "yard_chaos.json", 16.0f, "chaos", "ChaosScoreHS"},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.scene);
        const auto run = Play(level);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.report.is_object()) << run.output;
        const auto& r = run.report;
        EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
        ASSERT_TRUE(r["modes"].contains(level.mode)) << r["modes"].dump();
        const auto& mode = r["modes"][level.mode];
        const int best = mode["best"].get<int>();
        EXPECT_GE(mode["score"].get<int>(), 100) << mode.dump();
        EXPECT_GE(best, 100) << mode.dump();
        const std::string key = level.bestKey + std::to_string(r["scene"]["index"].get<int>());
        ASSERT_TRUE(r["prefs"].contains(key)) << r["prefs"].dump();
        EXPECT_EQ(r["prefs"][key].get<int>(), best);
        EXPECT_GE(mode["paid"].get<int>(), 1) << mode.dump();
        EXPECT_EQ(r["currency"]["Money"].get<int>(), mode["paid"].get<int>()) << r["currency"];
        // What each run scored with.
        const std::string kind = level.mode;
        if (kind == "drift") {
            // Handbrake slides at both ends of the lot, each held on the throttle.
            EXPECT_GE(mode["drifts"].get<int>(), 3) << mode.dump();
            EXPECT_GT(mode["longest_s"].get<double>(), 4.0) << mode.dump();         // slide + grace
            EXPECT_EQ(r["damage"]["cars"][0]["vertices_moved"], 0) << r["damage"];  // no wall hit
        } else if (kind == "stunt") {
            EXPECT_GE(mode["stunts"]["jump"].get<int>(), 1) << mode.dump();   // the big ramp
            EXPECT_GE(mode["stunts"]["speed"].get<int>(), 1) << mode.dump();  // the run-up
            // Round the loop: over its top (the target hangs there) on the wheels, upside down.
            const auto& targets = mode["targets"];
            EXPECT_NE(std::find(targets.begin(), targets.end(), "Target loop"), targets.end())
                << mode.dump();
            EXPECT_GT(mode["upside_down_on_wheels_s"].get<double>(), 0.5) << mode.dump();
            // ... and out of it on the far side: the way out is 9.5 m right of the way in.
            for (const auto& car : r["wheel_vehicles"]) {
                if (car["name"] != "Car") continue;
                EXPECT_GT(car["position"][0].get<double>(), 5.0) << car;
            }
        } else {
            EXPECT_GE(mode["destroyed"].get<int>(), 5) << mode.dump();  // the boxes east of start
        }
    }
}

// The drift arena's course: cone islands at x = -30 and 30, a centre line 13 m out from them,
// driven anticlockwise from the start on the south side.
constexpr double kIslandX = 30.0, kLineRadius = 13.0, kCourseHalfWidth = 8.0;

// 0 south side, 1 east bend, 2 north side, 3 west bend.
int CourseQuarter(double x, double z) {
    if (x > kIslandX) return 1;
    if (x < -kIslandX) return 3;
    return z < 0.0 ? 0 : 2;
}

double OffCourseLine(double x, double z) {
    if (std::fabs(x) <= kIslandX) return std::fabs(std::fabs(z) - kLineRadius);
    return std::fabs(std::hypot(x - std::copysign(kIslandX, x), z) - kLineRadius);
}

TEST(ScoreLevels, ArenaDriftDriverSlidesRoundTheMarkedCourseAndPays) {
    const auto dir = flowtest::FreshTempFolder("drift_course");
    const auto run = flowtest::RunHeadlessIn(dir, "--scene drift_arena --seconds 45 --autopilot");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    // Round the course in order, every half second on it, until the run ends.
    int quarter = 0, passed = 0;
    for (const auto& s : r["samples"]) {
        if (s["car"] != "Car") continue;
        const double x = s["position"][0].get<double>(), z = s["position"][2].get<double>();
        ASSERT_LE(OffCourseLine(x, z), kCourseHalfWidth) << s;
        const int q = CourseQuarter(x, z);
        if (q == quarter) continue;
        ASSERT_EQ(q, (quarter + 1) % 4) << "skipped a quarter of the course at " << s;
        quarter = q;
        ++passed;
    }
    EXPECT_GE(passed, 4) << "not once round";
    // A handbrake slide in each bend, held, scored, stored and paid; no cone or wall touched.
    const auto& mode = r["modes"]["drift"];
    EXPECT_GE(mode["drifts"].get<int>(), 3) << mode.dump();
    EXPECT_GE(mode["score"].get<int>(), 100) << mode.dump();
    const std::string key = "DscoreHS" + std::to_string(r["scene"]["index"].get<int>());
    ASSERT_TRUE(r["prefs"].contains(key)) << r["prefs"].dump();
    EXPECT_EQ(r["prefs"][key].get<int>(), mode["best"].get<int>());
    EXPECT_GE(mode["paid"].get<int>(), 1) << mode.dump();
    EXPECT_EQ(r["currency"]["Money"].get<int>(), mode["paid"].get<int>()) << r["currency"];
    EXPECT_EQ(r["damage"]["cars"][0]["vertices_moved"], 0) << r["damage"];
}

}  // namespace
