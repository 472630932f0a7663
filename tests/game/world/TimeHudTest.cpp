// The test drive's speed and freeze buttons, clicked through the timeline: one second at
// normal speed, one at 0.6, then frozen; the label shows the frozen speed at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/flow/HeadlessRun.h"

namespace {

TEST(TimeHud, SpeedAndFreezeButtonsDriveTheGameClock) {
    const auto timeline =
        std::filesystem::path(__FILE__).parent_path() / "data" / "speed_then_freeze_timeline.json";
    const auto dir = flowtest::FreshTempFolder("timehud");
    ASSERT_FALSE(dir.empty());
    const flowtest::Run run =
        flowtest::RunHeadlessIn(dir, "--scene testdrive --seconds 4 --input " + timeline.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(run.report["time"].get<double>(), 1.0 + 0.6, 0.05) << run.report.dump(1);
    EXPECT_EQ(run.report["ui"]["texts"]["TimeHud/Value"], "0");
    EXPECT_EQ(run.report["logs"]["warning"], 0) << run.output;
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.output;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
