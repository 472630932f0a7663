// The front door end to end through the game's headless runner: a race driven by the
// autopilot pays its reward, its results screen leads back to the menu's garage, the reward
// buys the hatchback in the shop, a money shop ad pays for the repaint, the tuning screen
// paints the body blue and mounts wheel set 2, the garage selects the car, the level picker
// opens the test drive, and the level spawns the bought car wearing its new tuning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string Data(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

TEST(GarageEndToEnd, RaceRewardBuysTheHatchbackWhichTheTestDriveSpawnsAsTuned) {
    const auto dir = flowtest::FreshTempFolder("garage_e2e");
    ASSERT_FALSE(dir.empty());
    const auto run =
        flowtest::RunHeadlessIn(dir, "--scene race --autopilot --ads fill --seconds 303 --input " +
                                         Data("garage_race_to_level.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["scene"]["name"], "testdrive");
    EXPECT_NE(run.output.find("Pruchsed"), std::string::npos) << run.output;
    EXPECT_EQ(r["currency"]["Money"], 200) << "race 500 + offer 500 - hatchback 500 - repaint 300";

    const auto& garage = r["garage"];
    SCOPED_TRACE(garage.dump());
    EXPECT_EQ(garage["owned"], (nlohmann::json{"hatch", "road"}));
    EXPECT_EQ(garage["selected"], "hatch");
    EXPECT_EQ(r["prefs"]["PVhatch"], "");
    EXPECT_EQ(r["prefs"]["PVid"], "hatch");
    EXPECT_EQ(r["prefs"]["LastGarageSlot"], 1);
    // Stored by the tuning screen's apply: wheel set 2, then the body (type 0) in blue.
    const std::string stored = garage["tuning"]["hatch"];
    EXPECT_EQ(stored.substr(0, stored.find('.') + 1), "2|10|10|0|0|5|5.");
    EXPECT_NE(stored.find(".0/10/25/80/100|"), std::string::npos);
    EXPECT_EQ(r["prefs"]["Tuninghatch"], stored);
    // Read back from the car the level spawned: the same look, the off-road wheels mounted.
    const auto& car = garage["level_car"];
    EXPECT_EQ(car["key"], "hatch");
    EXPECT_EQ(car["object"], "Car");
    EXPECT_EQ(car["tuning"], stored);
    EXPECT_EQ(car["wheel_set"], 2);
    EXPECT_EQ(car["wheel_model"], "wheel_offroad");
    EXPECT_EQ(r["tuning"]["car"]["colors"]["Body"],
              (nlohmann::json{0.10000000149011612, 0.25, 0.800000011920929, 1.0}));

    // The player drove it: W held for six seconds from the start of the straight.
    EXPECT_EQ(r["player"]["car"], "Car");
    EXPECT_GT(r["player"]["position"][2].get<double>(), 40.0);
    EXPECT_TRUE(r["player"]["upright"].get<bool>());

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// The menu on its own: two paid offer ads, the shop closed and opened again (the counter
// lives on for the run), and the language switched from the menu's panel.
TEST(GarageEndToEnd, MenuMoneyShopPaysEachAdOnceAndTheLanguageSwitches) {
    const auto run = flowtest::RunHeadless(
        "--scene menu --ads fill --seconds 12 --input " + Data("menu_money_language.json"),
        "menu_money");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["currency"]["Money"], 1000);
    EXPECT_EQ(r["currency"]["Gems"], 2);
    const auto& texts = r["ui"]["texts"];
    EXPECT_EQ(texts["MoneyOptions - Canvas/Panel/Window/Offers/Offer 2/Ads left/Count"], "1/3");
    EXPECT_EQ(texts["Menu UI/Navigation/Top bar/Money/Label"], "1000");
    EXPECT_EQ(texts["Menu UI/Garage view/Select/Label"], "Auswählen");
    EXPECT_EQ(r["prefs"]["Language"], "DE");
    EXPECT_EQ(r["garage"]["owned"], (nlohmann::json{"road"}));
    EXPECT_EQ(r["garage"]["selected"], "");
    EXPECT_EQ(texts["Menu UI/Navigation/Car number/Label"], "1/1");
}

}  // namespace
