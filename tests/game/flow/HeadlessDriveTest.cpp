// End to end through the game's headless runner: the shipped test drive, a reset after a
// roll-over, and switching between two cars with the N key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

using flowtest::DataFile;
using flowtest::RunHeadless;

namespace {

// The report's player part must be there, or the run did not drive a car at all.
::testing::AssertionResult HasPlayer(const flowtest::Run& run) {
    if (run.exitCode != 0)
        return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.output;
    if (!run.report.is_object() || !run.report.contains("player") ||
        !run.report["player"].contains("car") || run.report["player"]["car"].is_null())
        return ::testing::AssertionFailure()
               << "the report has no player car (is the game library loaded by the host?)\n"
               << run.output;
    return ::testing::AssertionSuccess();
}

TEST(HeadlessDrive, ShippedTestDriveReportsThePlayerCar) {
    const auto root = std::filesystem::path(CARSANDBOX_CONTENT_DIR);
    auto run = RunHeadless("--scene testdrive --seconds 20 --input " +
                               (root / "timelines" / "testdrive.json").string(),
                           "testdrive");
    ASSERT_TRUE(HasPlayer(run));
    const auto& player = run.report["player"];
    for (const char* field :
         {"car", "position", "speed_kmh", "max_speed_kmh", "gear", "rpm", "upright"})
        EXPECT_TRUE(player.contains(field)) << field;
    EXPECT_EQ(player["car"], "Car");
    EXPECT_TRUE(player["upright"].get<bool>());
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.report["errors"].dump();

    const auto& samples = run.report["samples"];
    ASSERT_EQ(samples.size(), 40u);  // every 0.5 s of 20 s
    EXPECT_NEAR(samples[0]["time"].get<double>(), 0.5, 1e-3);
    EXPECT_NEAR(samples[39]["time"].get<double>(), 20.0, 1e-3);
    double top = 0.0;
    for (const auto& s : samples) {
        EXPECT_TRUE(s.contains("speed_kmh") && s.contains("rpm") && s.contains("gear"));
        top = std::max(top, s["speed_kmh"].get<double>());
    }
    // The throttle held for 8.5 s takes the car well down the straight, and the brakes
    // bring it nearly to rest by the end.
    EXPECT_GT(top, 60.0);
    EXPECT_GE(player["max_speed_kmh"].get<double>(), top);
    EXPECT_GT(player["position"][2].get<double>(), 150.0);
    EXPECT_LT(std::fabs(player["position"][0].get<double>()), 10.0);  // still on the straight
    EXPECT_LT(player["speed_kmh"].get<double>(), 15.0);
}

TEST(HeadlessDrive, ResetPutsARolledCarUprightKeepingItsHeading) {
    auto run = RunHeadless("--scene " + DataFile("flipped.json").string() +
                               " --seconds 6 --input " + DataFile("flipped_timeline.json").string(),
                           "flipped");
    ASSERT_TRUE(HasPlayer(run));
    const auto& samples = run.report["samples"];
    ASSERT_EQ(samples.size(), 12u);
    EXPECT_FALSE(samples[4]["upright"].get<bool>()) << samples[4].dump();  // 2.5 s: on its roof
    const auto& player = run.report["player"];
    EXPECT_TRUE(player["upright"].get<bool>()) << player.dump();
    EXPECT_NEAR(player["yaw"].get<double>(), 30.0, 3.0);
    EXPECT_LT(player["position"][1].get<double>(), 1.5);  // lifted 2 m, then back on its wheels
}

TEST(HeadlessDrive, NextCarKeyCyclesTwoCars) {
    auto run = RunHeadless("--scene " + DataFile("twocars.json").string() +
                               " --seconds 3 --input " + DataFile("twocars_timeline.json").string(),
                           "twocars");
    ASSERT_TRUE(HasPlayer(run));
    const auto& samples = run.report["samples"];
    ASSERT_EQ(samples.size(), 6u);
    // The last car found starts; N goes to the first, N again back.
    EXPECT_EQ(samples[0]["car"], "Car B");
    EXPECT_EQ(samples[2]["car"], "Car A");
    EXPECT_EQ(samples[4]["car"], "Car B");
    EXPECT_EQ(run.report["player"]["car"], "Car B");
    EXPECT_NE(run.output.find("Player for Car A is initialized"), std::string::npos);
}

}  // namespace
