// The city level headless, through the real executable: driving straight on into the police
// car parked ahead starts a chase, the police car keeps up while the player speeds along the
// street, and gives up once the player is more than 200 m away for the grace time; and five
// minutes of the ambient traffic.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string RamTimeline() {
    return (std::filesystem::path(CARSANDBOX_CONTENT_DIR).parent_path() / "tests" / "game" /
            "modes" / "data" / "city_police_ram.json")
        .string();
}

TEST(CityRun, ARamStartsAChaseThatFollowsThenLosesAPlayerWhoGetsAway) {
    const flowtest::Run chasing = flowtest::RunHeadless(
        "--scene city --seed 1 --seconds 15 --input " + RamTimeline(), "city_chase");
    ASSERT_EQ(chasing.exitCode, 0) << chasing.output;
    const auto& police = chasing.report["police"];
    ASSERT_EQ(police.size(), 3u);
    EXPECT_TRUE(police[0]["chasing"].get<bool>());
    EXPECT_TRUE(police[0]["sees_target"].get<bool>());
    EXPECT_LT(police[0]["distance"].get<double>(), 120.0);
    EXPECT_GT(chasing.report["player"]["position"][2].get<double>(), 0.0);  // on up the street
    EXPECT_FALSE(police[1]["chasing"].get<bool>());

    const flowtest::Run lost = flowtest::RunHeadless(
        "--scene city --seed 1 --seconds 30 --input " + RamTimeline(), "city_lost");
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    EXPECT_FALSE(lost.report["police"][0]["chasing"].get<bool>());
    EXPECT_EQ(lost.report["police"][0]["chases_started"].get<int>(), 1);
    // The rest of the level reports too.
    EXPECT_EQ(lost.report["modes"]["delivery"]["state"], "driving");
    EXPECT_EQ(lost.report["modes"]["delivery"]["total"], 3);
    EXPECT_GT(lost.report["traffic"]["cars"].get<int>(), 20);
}

// Five minutes of the full traffic (the player's car parked at the kerb): every car keeps
// moving (stops at junctions and in queues are short) and no two traffic cars touch.
TEST(CityRun, ThirtyTrafficCarsDriveFiveMinutesWithoutJamsOrContacts) {
    const flowtest::Run run =
        flowtest::RunHeadless("--scene city --seed 1 --seconds 300", "city_traffic");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& traffic = run.report["traffic"];
    EXPECT_EQ(traffic["cars"].get<int>(), 30);
    EXPECT_EQ(traffic["stuck"].get<int>(), 0);
    EXPECT_LT(traffic["longest_stand_s"].get<double>(), 30.0);
    EXPECT_EQ(traffic["collisions"].get<int>(), 0);
    // They come and go round the player, out of sight.
    EXPECT_GT(traffic["removed"].get<int>(), 0);
}

}  // namespace
