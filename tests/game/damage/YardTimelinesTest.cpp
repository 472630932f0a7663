// The yard through the game's own headless runner: each shipped timeline drives the road car
// into one of the yard's things, and the run report's damage section says what it did.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

// One row of the table at the end: a timeline's file name without its extension, how long to
// simulate, and whether damage is demanded.
struct Drive {
    const char* timeline;
    float seconds;
    bool dents;  // a hard hit that must move vertices
};
// GoogleTest finds this overload by argument type and prints the timeline name for a failing case
// instead of raw bytes.
void PrintTo(const Drive& d, std::ostream* os) {
    *os << d.timeline;
}

class YardTimelines : public ::testing::TestWithParam<Drive> {};

TEST_P(YardTimelines, DriveIntoTheYardAndReportTheDamage) {
    const Drive drive = GetParam();
    const auto root = std::filesystem::path(CARSANDBOX_CONTENT_DIR);
    // The yard_block row, for example, runs for 9 seconds with timelines/yard_block.json as its
    // input.
    auto run = flowtest::RunHeadless(
        "--scene yard --seconds " + std::to_string(drive.seconds) + " --input " +
            (root / "timelines" / (std::string(drive.timeline) + ".json")).string(),
        drive.timeline);
    // Asserted rather than expected: after a failed run the report below cannot be relied on.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"]["name"], "yard");
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.report["errors"].dump();
    ASSERT_TRUE(run.report.contains("damage")) << run.output;
    const auto& cars = run.report["damage"]["cars"];
    ASSERT_EQ(cars.size(), 1u);
    const auto& car = cars[0];
    std::set<std::string> keys;
    for (const auto& [key, value] : car.items()) keys.insert(key);
    // Compares the whole set, so an extra key fails just as a missing one does.
    EXPECT_EQ(keys, (std::set<std::string>{"name", "vertices_moved", "parts_loose",
                                           "parts_detached", "panes_broken", "health"}));
    EXPECT_EQ(car["name"], "Car");
    for (const char* part : {"Engine", "Wheel FL", "Wheel RR", "windshield", "window_fl"})
        EXPECT_TRUE(car["health"].contains(part)) << part;
    for (const auto& [name, percent] : car["health"].items()) {
        EXPECT_GE(percent.get<double>(), 0.0) << name;
        EXPECT_LE(percent.get<double>(), 100.0) << name;
    }
    // The other drives carry no upper limit on damage; they must just run cleanly and report.
    if (drive.dents) {
        EXPECT_GT(car["vertices_moved"].get<int>(), 500);
        // Summed because a part knocked loose may have come off entirely by the end.
        EXPECT_GT(car["parts_loose"].get<int>() + car["parts_detached"].get<int>(), 0);
        EXPECT_LT(car["health"]["Engine"].get<double>(), 100.0);
    }
}

// The last argument names each case after its timeline, so those names may hold only letters,
// digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(Shipped, YardTimelines,
                         ::testing::Values(Drive{"yard_block", 9.0f, true},
                                           Drive{"yard_pole", 8.0f, true},
                                           Drive{"yard_props", 9.0f, false},
                                           Drive{"yard_barriers", 9.0f, false},
                                           Drive{"yard_ramp", 9.5f, false}),
                         [](const auto& info) { return std::string(info.param.timeline); });

}  // namespace
