// AI drivers end to end through the game's headless runner on the shipped circuits: four
// racers and the autopilot lap the twisty circuit, a fast racer laps a slow one on the oval,
// and the drift bot slides through the oval's bends.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

using flowtest::RunHeadless;

// The circuits' overtaking room ends this far inside the road edge.
constexpr double kZoneToRoadEdge = 1.8;

std::string DataScene(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

::testing::AssertionResult HasAI(const flowtest::Run& run, size_t drivers) {
    if (run.exitCode != 0)
        return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.output;
    if (!run.report.contains("ai") || !run.report["ai"].is_array() ||
        run.report["ai"].size() != drivers)
        return ::testing::AssertionFailure()
               << "expected " << drivers
               << " AI drivers: " << run.report.value("ai", nlohmann::json()).dump();
    return ::testing::AssertionSuccess();
}

const nlohmann::json* Driver(const flowtest::Run& run, const std::string& name) {
    for (const auto& d : run.report["ai"])
        if (d["name"] == name) return &d;
    return nullptr;
}

TEST(AIRaceEndToEnd, FourRacersAndTheAutopilotLapTheCircuitThreeTimes) {
    auto run = RunHeadless("--scene circuit --autopilot --seconds 330", "ai_circuit");
    ASSERT_TRUE(HasAI(run, 5));
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.report["errors"].dump();
    double stuck = 0.0;
    int racers = 0;
    for (const auto& d : run.report["ai"]) {
        SCOPED_TRACE(d.dump());
        racers += d["kind"] == "race";
        EXPECT_GE(d["lap"].get<int>(), 3);
        EXPECT_GE(d["lap_times_s"].size(), 3u);
        EXPECT_EQ(d["stuck_resets"], 0);
        stuck += d["stuck_s"].get<double>();
        // Never farther off the road than the car is wide.
        EXPECT_LT(d["max_outside_zone_m"].get<double>(),
                  kZoneToRoadEdge + d["car_width_m"].get<double>());
        EXPECT_LT(d["off_path_s"].get<double>(), 1.0);
    }
    EXPECT_EQ(racers, 4);
    EXPECT_LT(stuck, 10.0);
    const nlohmann::json* player = Driver(run, "Car");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["kind"], "autopilot");
    // The player's car follows the same course as the report's player section says.
    EXPECT_GT(run.report["player"]["max_speed_kmh"].get<double>(), 100.0);
}

TEST(AIRaceEndToEnd, WithoutTheAutopilotThePlayersCarStaysOnTheGrid) {
    auto run = RunHeadless("--scene circuit --seconds 10", "ai_circuit_manual");
    ASSERT_TRUE(HasAI(run, 4));
    EXPECT_EQ(Driver(run, "Car"), nullptr);
    const auto& start = run.report["samples"][0]["position"];
    const auto& end = run.report["player"]["position"];
    EXPECT_NEAR(end[0].get<double>(), start[0].get<double>(), 1.0);
    EXPECT_NEAR(end[2].get<double>(), start[2].get<double>(), 1.0);
    EXPECT_LT(run.report["player"]["speed_kmh"].get<double>(), 2.0);
    for (const auto& d : run.report["ai"]) EXPECT_GT(d["speed_kmh"].get<double>(), 40.0) << d;
}

TEST(AIRaceEndToEnd, AFastRacerStartedBesideASlowOnePassesItCleanly) {
    auto run = RunHeadless("--scene " + DataScene("oval_pair.json") + " --seconds 200", "ai_pair");
    ASSERT_TRUE(HasAI(run, 2));
    const nlohmann::json* fast = Driver(run, "Fast");
    const nlohmann::json* slow = Driver(run, "Slow");
    ASSERT_TRUE(fast && slow);
    SCOPED_TRACE(run.report["ai"].dump());
    // Away from the grid and then past the slow car each time it laps it.
    EXPECT_GE((*fast)["overtakes"].get<int>(), 2);
    EXPECT_GE((*fast)["lap"].get<int>() - (*slow)["lap"].get<int>(), 1);
    EXPECT_LE((*fast)["car_contacts"].get<int>(), 2);
    EXPECT_LE((*slow)["car_contacts"].get<int>(), 2);
}

TEST(AIRaceEndToEnd, TheDriftBotSlidesThroughMostOfEachBend) {
    auto run = RunHeadless("--scene oval --seconds 180", "ai_drift");
    ASSERT_TRUE(HasAI(run, 1));
    const nlohmann::json& d = run.report["ai"][0];
    SCOPED_TRACE(d.dump());
    EXPECT_EQ(d["kind"], "drift");
    EXPECT_GE(d["bends"].get<int>(), 8);  // four laps of two bends
    // Over 20 degrees of drift for more than half of nearly every bend...
    EXPECT_GE(d["bends_held"].get<double>(), 0.75 * d["bends"].get<double>());
    // ...and for more than half of all the time spent in bends.
    EXPECT_GT(d["bend_slide_s"].get<double>(), 0.5 * d["bend_s"].get<double>());
    EXPECT_EQ(d["stuck_resets"], 0);
}

}  // namespace
