// The front door end to end through the game's headless runner: a race won by the autopilot
// pays the reward, its results screen leads back to the menu's garage, the reward buys the
// hatchback in the shop, the garage selects it, the level picker opens the test drive, and
// the level spawns the bought car for the player to drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string Data(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

TEST(GarageEndToEnd, RaceRewardBuysTheHatchbackWhichTheTestDriveSpawns) {
    const auto dir = flowtest::FreshTempFolder("garage_e2e");
    ASSERT_FALSE(dir.empty());
    const auto run = flowtest::RunHeadlessIn(
        dir, "--scene race --autopilot --seconds 294 --input " + Data("garage_race_to_level.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["scene"]["name"], "testdrive");
    EXPECT_NE(run.output.find("Pruchsed"), std::string::npos) << run.output;
    EXPECT_EQ(r["currency"]["Money"], 0) << "the race paid 500, the hatchback cost 500";

    const auto& garage = r["garage"];
    SCOPED_TRACE(garage.dump());
    EXPECT_EQ(garage["owned"], (nlohmann::json{"hatch", "road"}));
    EXPECT_EQ(garage["selected"], "hatch");
    EXPECT_EQ(r["prefs"]["PVhatch"], "");
    EXPECT_EQ(r["prefs"]["PVid"], "hatch");
    EXPECT_EQ(r["prefs"]["LastGarageSlot"], 1);
    EXPECT_EQ(garage["level_car"]["key"], "hatch");
    EXPECT_EQ(garage["level_car"]["object"], "Car");
    // The hatchback's own yellow paint, as it left the template.
    EXPECT_NE(garage["level_car"]["tuning"].get<std::string>().find(".0/95/70/8/100"),
              std::string::npos);

    // The player drove it: W held for six seconds from the start of the straight.
    EXPECT_EQ(r["player"]["car"], "Car");
    EXPECT_GT(r["player"]["position"][2].get<double>(), 40.0);
    EXPECT_TRUE(r["player"]["upright"].get<bool>());

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
