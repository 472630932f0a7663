// The in-level car select screen end to end through the game's headless runner: the next-car
// key opens it in the city, its buttons and keys browse the level's cars with the camera
// following, a parked car is taken over and driven, a police car costs a rewarded ad (paid with
// --ads fill, refused with --ads nofill), the pause menu stays shut while it is open, and the
// test drive's placed pickup and bike are reachable beside the car the garage chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string Data(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

flowtest::Run Play(const std::string& scene, const std::string& timeline, double seconds,
                   const std::string& extra = "") {
    return flowtest::RunHeadless("--scene " + scene + " --seconds " + std::to_string(seconds) +
                                     " --input " + Data(timeline) + " " + extra,
                                 "carselect_" + scene);
}

double Speed(const nlohmann::json& report) {
    return report["player"]["speed_kmh"].get<double>();
}

// W is held from 1 s; N opens the screen on the player's car (14 of 14: ten parked cars, three
// police cars, the player's); Next twice, then the A key back to parked car 0; Space takes it.
TEST(CarSelectEndToEnd, TheCityBrowsesWithTheThrottleHeldAndTakesOverAParkedCar) {
    const auto open = Play("city", "carselect_browse.json", 5.9);
    ASSERT_EQ(open.exitCode, 0) << open.output;
    const auto& r = open.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["logs"]["warning"], 0) << r["warnings"].dump();
    EXPECT_EQ(r["car_select"]["open"], true);
    const auto& texts = r["ui"]["texts"];
    EXPECT_EQ(texts["Car select screen/Screen/Card/Index"], "1/14");
    EXPECT_EQ(texts["Car select screen/Screen/Card/Name"], "Road car");
    EXPECT_EQ(texts["Car select screen/Screen/Card/Title"], "Choose a car");
    EXPECT_FALSE(texts.contains("Car select screen/Screen/Card/Bot")) << "a parked car costs no ad";
    EXPECT_EQ(r["player"]["car"], "Parked car 0") << "the camera and HUD follow the shown car";
    EXPECT_LT(Speed(r), 1.0) << "the held throttle drives no car while the screen is open";

    const auto taken = Play("city", "carselect_browse.json", 10.0);
    ASSERT_EQ(taken.exitCode, 0) << taken.output;
    const auto& t = taken.report;
    EXPECT_EQ(t["logs"]["error"], 0) << t["errors"].dump();
    EXPECT_EQ(t["car_select"]["open"], false);
    EXPECT_EQ(t["car_select"]["taken_over"],
              (nlohmann::json::array({{{"car", "Parked car 0"}, {"for_ad", false}}})));
    EXPECT_EQ(t["player"]["car"], "Parked car 0");
    EXPECT_GT(Speed(t), 30.0) << "driven away after the take-over";
    EXPECT_FALSE(t["ui"]["texts"].contains("Car select screen/Screen/Card/Name")) << "closed";
}

// N, Previous (police car 3, 13 of 14, marked for an ad), Take over, Back at 5 s, W from 6 s.
TEST(CarSelectEndToEnd, APoliceCarIsHandedOverOnlyWhenItsAdPays) {
    const auto paid = Play("city", "carselect_police.json", 9.5, "--ads fill");
    ASSERT_EQ(paid.exitCode, 0) << paid.output;
    const auto& p = paid.report;
    EXPECT_EQ(p["logs"]["error"], 0) << p["errors"].dump();
    EXPECT_NE(paid.output.find("Reward player with CAR"), std::string::npos);
    EXPECT_EQ(p["ads"]["rewards_paid"], 1);
    EXPECT_EQ(p["car_select"]["ads_asked"], 1);
    EXPECT_EQ(p["car_select"]["open"], false) << "the payout closes the screen";
    EXPECT_EQ(p["car_select"]["taken_over"],
              (nlohmann::json::array({{{"car", "Police car 3"}, {"for_ad", true}}})));
    EXPECT_EQ(p["player"]["car"], "Police car 3");
    EXPECT_GT(Speed(p), 20.0) << "the player drives the police car";

    const auto refused = Play("city", "carselect_police.json", 9.5, "--ads nofill");
    ASSERT_EQ(refused.exitCode, 0) << refused.output;
    const auto& n = refused.report;
    EXPECT_EQ(n["logs"]["error"], 0) << n["errors"].dump();
    EXPECT_EQ(n["ads"]["failed"], 1);
    EXPECT_EQ(n["ads"]["rewards_paid"], 0);
    EXPECT_EQ(n["car_select"]["ads_asked"], 1);
    EXPECT_EQ(n["car_select"]["taken_over"], nlohmann::json::array()) << "no ad, no police car";
    EXPECT_EQ(n["car_select"]["open"], false) << "Back closed it";
    EXPECT_EQ(n["player"]["car"], "Car") << "Back returns to the car the player had";
    EXPECT_GT(Speed(n), 20.0);
}

// The pause button opens the menu; N while paused closes it and opens the screen; the pause
// button is refused while the screen is open; Escape goes back without pausing the game.
TEST(CarSelectEndToEnd, ThePauseMenuGivesWayToTheScreenAndStaysShutWhileItIsOpen) {
    const auto open = Play("city", "carselect_pause.json", 3.4);
    ASSERT_EQ(open.exitCode, 0) << open.output;
    const auto& menu = open.report["settings"]["menu"];
    EXPECT_EQ(menu["times_opened"], 1);
    EXPECT_EQ(menu["open"], false) << "the screen closed the pause menu";
    EXPECT_EQ(open.report["break"]["time_scale"], 1.0) << "and the game runs again";
    EXPECT_EQ(open.report["car_select"]["open"], true);

    const auto back = Play("city", "carselect_pause.json", 4.5);
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(back.report["logs"]["error"], 0) << back.report["errors"].dump();
    EXPECT_EQ(back.report["settings"]["menu"]["times_opened"], 1) << "no pause while choosing";
    EXPECT_EQ(back.report["settings"]["menu"]["open"], false) << "Escape only went back";
    EXPECT_EQ(back.report["car_select"]["open"], false);
    EXPECT_EQ(back.report["player"]["car"], "Car");
}

// The test drive spawns the garage's car (the road car on a fresh start) and keeps the placed
// pickup and bike: N, Next, a click on the level's tuning button, Next (the bike, its name in
// German), Take over, W for 3 s.
TEST(CarSelectEndToEnd, TheTestDrivesPlacedBikeIsReachableBesideTheChosenCar) {
    const auto choosing = Play("testdrive", "carselect_testdrive.json", 3.3, "--lang DE");
    ASSERT_EQ(choosing.exitCode, 0) << choosing.output;
    const auto& c = choosing.report;
    EXPECT_EQ(c["logs"]["error"], 0) << c["errors"].dump();
    const auto& texts = c["ui"]["texts"];
    EXPECT_EQ(texts["Car select screen/Screen/Card/Index"], "3/3");
    EXPECT_EQ(texts["Car select screen/Screen/Card/Name"], "Motorrad");
    EXPECT_EQ(texts["Car select screen/Screen/Card/Take over/Label"], "Übernehmen");
    EXPECT_EQ(c["tuning"]["open"], false) << "the level's tuning button, clicked at 2.8 s, is "
                                             "behind the screen's veil";

    const auto rode = Play("testdrive", "carselect_testdrive.json", 7.0);
    ASSERT_EQ(rode.exitCode, 0) << rode.output;
    const auto& r = rode.report;
    EXPECT_EQ(r["logs"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["garage"]["level_car"]["object"], "Car") << "the selector's car is there too";
    EXPECT_EQ(r["player"]["car"], "Bike");
    EXPECT_GT(Speed(r), 30.0);
}

}  // namespace
