// The level flow end to end through the game's headless runner, from a stand-in menu scene
// that places the level picker: a level and its type picked by clicks load that type's objects
// only; an ad-locked level opens when a rewarded ad pays and stays locked when none fills.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/flow/HeadlessRun.h"

using flowtest::DataFile;

namespace {

std::string MenuRun(const std::string& timeline, const std::string& more) {
    return "--scene " + DataFile("flow_menu.json").string() + " --input " +
           DataFile(timeline).string() + " " + more;
}

// The build index of a scene of the shipped build list (it moves when scenes are added).
int BuildIndex(const std::string& scene) {
    std::ifstream in(std::string(CARSANDBOX_CONTENT_DIR) + "/build.json");
    const auto build = nlohmann::json::parse(in, nullptr, false);
    if (!build.is_object()) return -1;
    const auto& scenes = build["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) return static_cast<int>(i);
    return -1;
}

::testing::AssertionResult Clean(const flowtest::Run& run) {
    if (run.exitCode != 0 || !run.report.is_object())
        return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.output;
    if (run.report["logs"]["error"] != 0)
        return ::testing::AssertionFailure() << run.report["errors"].dump();
    return ::testing::AssertionSuccess();
}

TEST(FlowEndToEnd, ClickingALevelAndItsTypeLoadsThatTypesObjectsOnly) {
    const auto run =
        flowtest::RunHeadless(MenuRun("flow_pick_type.json", "--seconds 5"), "flow_type");
    ASSERT_TRUE(Clean(run));
    const auto& flow = run.report["flow"];
    EXPECT_EQ(run.report["scene"]["name"], "test_track");
    EXPECT_EQ(flow["level"], "test_track");
    EXPECT_EQ(flow["level_type"], 2);
    EXPECT_EQ(flow["level_type_objects"], nlohmann::json::array({"Slalom cones"}));
    EXPECT_EQ(flow["session"], 1);
    EXPECT_EQ(run.report["prefs"]["LevelTypeSeleted"], 2);
}

TEST(FlowEndToEnd, ARewardedAdThatFillsPaysOnceAndUnlocksTheLevel) {
    const int oval = BuildIndex("oval");
    ASSERT_GE(oval, 0);
    const auto run =
        flowtest::RunHeadless(MenuRun("flow_ad_level.json", "--ads fill --seconds 4"), "flow_fill");
    ASSERT_TRUE(Clean(run));
    const auto& ads = run.report["ads"];
    EXPECT_EQ(ads["shown"]["rewarded"], 1);
    EXPECT_EQ(ads["rewards_paid"], 1);
    EXPECT_EQ(ads["failed"], 0);
    EXPECT_TRUE(run.report["prefs"].contains("Level" + std::to_string(oval)));
    EXPECT_NE(run.output.find("RewardLoadLevel:" + std::to_string(oval)), std::string::npos);
    EXPECT_EQ(run.report["flow"]["level"], "oval");
    EXPECT_FALSE(ads["in_ad"]);
}

TEST(FlowEndToEnd, WithoutFillTheGameSaysSoPaysNothingAndTheLevelStaysLocked) {
    const int oval = BuildIndex("oval");
    const auto run = flowtest::RunHeadless(
        MenuRun("flow_ad_level.json", "--ads nofill --seconds 3"), "flow_nofill");
    ASSERT_TRUE(Clean(run));
    const auto& ads = run.report["ads"];
    EXPECT_EQ(ads["shown"]["rewarded"], 0);
    EXPECT_EQ(ads["rewards_paid"], 0);
    EXPECT_EQ(ads["failed"], 1);
    EXPECT_FALSE(run.report["prefs"].contains("Level" + std::to_string(oval)));
    EXPECT_EQ(run.report["flow"]["level"], "flow_menu");
    EXPECT_EQ(run.report["ui"]["texts"]["AdsManager/No ad notice/Label"],
              "No ad is available right now. Please try again later.");
}

}  // namespace
