// The race level end to end through the game's headless runner: the start button pressed by a
// click, two laps with the autopilot against seven opponents, the results screen with the
// place and the reward paid, the best time stored; a second, slower race keeps the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string Timeline(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

std::string UiText(const flowtest::Run& run, const std::string& path) {
    const auto& texts = run.report["ui"]["texts"];
    return texts.contains(path) ? texts[path].get<std::string>() : std::string("<none>");
}

TEST(RaceEndToEnd, TwoLapsFromTheStartButtonToTheResultsThenASlowerRaceKeepsTheRecord) {
    const auto dir = flowtest::FreshTempFolder("race_e2e");
    ASSERT_FALSE(dir.empty());
    // A repair (F2) a minute in: the race goes on with the player's one race component.
    auto run = flowtest::RunHeadlessIn(dir, "--scene race --autopilot --seconds 280 --input " +
                                                Timeline("race_start_repair.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.report["errors"].dump();
    const auto race = run.report["modes"]["race"];
    SCOPED_TRACE(race.dump());
    EXPECT_EQ(race["state"], "finished");
    EXPECT_EQ(race["laps"], 2);
    EXPECT_EQ(race["lap"], 2);
    EXPECT_EQ(race["racers"], 8);
    EXPECT_EQ(race["player_setups"], 1);
    const int place = race["place"];
    EXPECT_GE(place, 1);
    EXPECT_LE(place, 8);
    const double time = race["time"];
    EXPECT_GT(time, 150.0);  // two laps of 2.4 km
    EXPECT_DOUBLE_EQ(race["best_time"].get<double>(), time);
    EXPECT_EQ(race["reward"], 500);
    EXPECT_EQ(run.report["currency"]["Money"], 500);
    const std::string key =
        "TrackBestTime" + std::to_string(run.report["scene"]["index"].get<int>()) + "L2";
    ASSERT_TRUE(run.report["prefs"].contains(key)) << run.report["prefs"].dump();
    EXPECT_NEAR(run.report["prefs"][key].get<double>(), time, 1e-3);
    const std::string results = "RaceController/Race canvas/Results/Panel/";
    EXPECT_EQ(UiText(run, results + "Place"), std::to_string(place) + "/8");
    EXPECT_EQ(UiText(run, results + "Reward"), "+500");
    EXPECT_EQ(UiText(run, results + "Title"), "Results");
    EXPECT_EQ(UiText(run, results + "Best"), "<none>");  // hidden on a first finish
    EXPECT_NE(run.output.find("Cannot restore car in racing Mode"), std::string::npos);

    // Four resets to the last checkpoint make the second race slower; the record stays.
    auto slower = flowtest::RunHeadlessIn(dir, "--scene race --autopilot --seconds 320 --input " +
                                                   Timeline("race_start_resets.json"));
    ASSERT_EQ(slower.exitCode, 0) << slower.output;
    const auto again = slower.report["modes"]["race"];
    SCOPED_TRACE(again.dump());
    EXPECT_EQ(again["state"], "finished");
    EXPECT_GT(again["time"].get<double>(), time);
    EXPECT_DOUBLE_EQ(again["best_time"].get<double>(), time);
    EXPECT_NEAR(slower.report["prefs"][key].get<double>(), time, 1e-3);
    EXPECT_EQ(slower.report["currency"]["Money"], 1000);  // paid whatever the place
    EXPECT_NE(UiText(slower, results + "Best"), "<none>");
    std::filesystem::remove_all(dir);
}

}  // namespace
