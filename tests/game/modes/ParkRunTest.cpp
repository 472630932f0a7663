// The parking spots through the real executable: the road car driven from the start into the
// yard's spot and into the city's first spot, handbrake on, is parked long enough for "Done".
#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::string Timeline(const char* name) {
    return (std::filesystem::path(CARSANDBOX_CONTENT_DIR).parent_path() / "tests" / "game" /
            "modes" / "data" / name)
        .string();
}

TEST(ParkRun, TheYardsAndTheCitysFirstSpotAreDoneAfterParking) {
    struct Case {
        const char* scene;
        const char* timeline;
    };
    for (const Case c : {Case{"yard", "yard_park.json"}, Case{"city", "city_park.json"}}) {
        SCOPED_TRACE(c.scene);
        const flowtest::Run half =
            flowtest::RunHeadless(std::string("--scene ") + c.scene +
                                      " --seed 1 --seconds 5 --input " + Timeline(c.timeline),
                                  std::string("park_") + c.scene);
        ASSERT_EQ(half.exitCode, 0) << half.output;
        const auto& spot = half.report["modes"]["poi"][0];
        EXPECT_TRUE(spot["player_in"].get<bool>());
        EXPECT_GT(spot["progress"].get<double>(), 0.3);
        EXPECT_FALSE(spot["done"].get<bool>());

        const flowtest::Run done =
            flowtest::RunHeadless(std::string("--scene ") + c.scene +
                                      " --seed 1 --seconds 8 --input " + Timeline(c.timeline),
                                  std::string("park_") + c.scene);
        ASSERT_EQ(done.exitCode, 0) << done.output;
        EXPECT_TRUE(done.report["modes"]["poi"][0]["done"].get<bool>());
        EXPECT_EQ(done.report["modes"]["poi"][0]["progress"], 1.0);
    }
}

}  // namespace
