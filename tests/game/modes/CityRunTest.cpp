// The city level headless, through the real executable: the autopilot drives the level's chase
// route, clipping a parked police car, which then chases it round two blocks (four junctions)
// and gives up once the player has got away down the long streets; and five minutes of the
// ambient traffic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/flow/HeadlessRun.h"

namespace {

// The corners of the two blocks the chase goes round, in the order the route takes them.
constexpr double kCorners[4][2] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}};

// Game times at which points of `track` ([t, x, z, ...] rows) first come within `radius` m of
// each corner, taken in order (each search starts after the previous corner); -1 where not.
std::vector<double> CornerTimes(const nlohmann::json& track, double radius) {
    std::vector<double> times;
    size_t k = 0;
    for (const auto& corner : kCorners) {
        double at = -1;
        for (; k < track.size(); ++k) {
            const auto& row = track[k];
            if (std::hypot(row[1].get<double>() - corner[0], row[2].get<double>() - corner[1]) <
                radius) {
                at = row[0].get<double>();
                break;
            }
        }
        times.push_back(at);
    }
    return times;
}

TEST(CityRun, APoliceCarChasesThePlayerRoundTwoBlocksAndLosesItAfterItGetsAway) {
    const flowtest::Run run =
        flowtest::RunHeadless("--scene city --seed 1 --autopilot --seconds 125", "city_chase");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& police = run.report["police"];
    ASSERT_EQ(police.size(), 3u);
    const auto& chaser = police[0];
    EXPECT_EQ(chaser["name"], "Police car 1");
    // Clipped in the first seconds, one chase, over before the end.
    EXPECT_EQ(chaser["chases_started"].get<int>(), 1);
    EXPECT_LT(chaser["chase_start_s"].get<double>(), 10.0);
    EXPECT_FALSE(chaser["chasing"].get<bool>());
    const double ended = chaser["chase_end_s"].get<double>();
    EXPECT_GT(ended, 60.0);
    EXPECT_FALSE(police[1]["chasing"].get<bool>());
    EXPECT_EQ(police[1]["chases_started"].get<int>(), 0);

    // The player's car and then the police car pass the four corners in order, the police
    // within half a minute of the player at each: it followed along the streets.
    nlohmann::json playerTrack = nlohmann::json::array();
    for (const auto& s : run.report["samples"])
        playerTrack.push_back({s["time"], s["position"][0], s["position"][2]});
    const std::vector<double> player = CornerTimes(playerTrack, 12.0);
    const auto& track = chaser["track"];
    ASSERT_GT(track.size(), 30u);
    const std::vector<double> chase = CornerTimes(track, 12.0);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_GT(player[c], 0.0);
        ASSERT_GT(chase[c], player[c]);
        EXPECT_LT(chase[c] - player[c], 30.0);
    }
    // Round the blocks it stayed on the street: never inside a block (every block's
    // buildings or lawn start 12 m from a street's centre line).
    for (const auto& row : track) {
        if (row[0].get<double>() > chase[3]) break;
        const double x = row[1].get<double>(), z = row[2].get<double>();
        const double offX = std::fabs(x - 120.0 * std::round(x / 120.0));
        const double offZ = std::fabs(z - 120.0 * std::round(z / 120.0));
        EXPECT_LT(std::fmin(offX, offZ), 12.0) << "at " << row[0] << " s: " << x << ", " << z;
    }
    // It gave up because the player got away: over 200 m ahead at the last points.
    EXPECT_GT(track.back()[3].get<double>(), 200.0);
    EXPECT_GT(track.back()[0].get<double>(), ended - 1.5);
    // The rest of the level reports too.
    EXPECT_EQ(run.report["modes"]["delivery"]["state"], "driving");
    EXPECT_EQ(run.report["modes"]["delivery"]["total"], 3);
    EXPECT_GT(run.report["traffic"]["cars"].get<int>(), 20);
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
