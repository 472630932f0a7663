// The phone's touch controls through the game's own headless runner on the test drive: each
// scheme's timeline holds the gas with one finger and steers right with the other (the right
// button, tilt, or a quarter turn of the wheel), then lets go of the steering.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

struct Scheme {
    const char* timeline;
    const char* name;
    int index;
};
void PrintTo(const Scheme& s, std::ostream* os) {
    *os << s.timeline;
}

std::string Args(const std::string& timeline, double seconds) {
    const auto root = std::filesystem::path(CARSANDBOX_CONTENT_DIR);
    return "--scene testdrive --platform mobile --size 2340x1080 --seconds " +
           std::to_string(seconds) + " --input " +
           (root / "timelines" / (timeline + ".json")).string();
}

double YawAt(const nlohmann::json& samples, double t) {
    const nlohmann::json* best = nullptr;
    for (const auto& s : samples)
        if (!best ||
            std::fabs(s["time"].get<double>() - t) < std::fabs((*best)["time"].get<double>() - t))
            best = &s;
    return best ? (*best)["yaw"].get<double>() : NAN;
}

class TouchDrive : public ::testing::TestWithParam<Scheme> {};

TEST_P(TouchDrive, GasAndRightSteerTurnTheCarThenItStraightens) {
    const Scheme scheme = GetParam();
    auto run = flowtest::RunHeadless(Args(scheme.timeline, 9.0), scheme.timeline);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["logs"]["error"], 0) << run.report["errors"].dump();
    EXPECT_EQ(run.report["logs"]["warning"], 0) << run.output;
    const auto& controls = run.report["controls"];
    EXPECT_EQ(controls["platform"], "mobile");
    EXPECT_EQ(controls["scheme"], scheme.name);
    EXPECT_EQ(controls["index"], scheme.index);
    EXPECT_EQ(controls["stored_index"], scheme.index);
    EXPECT_FALSE(controls["camera_turned_by_finger"].get<bool>()) << "fingers on the controls";
    EXPECT_EQ(controls["steer"], 0.0) << "released";
    EXPECT_GT(run.report["player"]["max_speed_kmh"].get<double>(), 40.0);
    const auto& samples = run.report["samples"];
    EXPECT_LT(std::fabs(YawAt(samples, 3.9)), 1.0) << "straight before steering";
    EXPECT_GT(YawAt(samples, 5.5), 15.0) << "turned right";
    EXPECT_LT(std::fabs(YawAt(samples, 9.0) - YawAt(samples, 6.5)), 1.0) << "straightened";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TouchDrive,
                         ::testing::Values(Scheme{"touch_buttons", "Buttons", 0},
                                           Scheme{"touch_wheel", "Wheel", 1},
                                           Scheme{"touch_tilt", "Tilt", 2}),
                         [](const auto& info) { return std::string(info.param.timeline); });

TEST(TouchDriveSchemes, ThreeTapsComeBackAndARerunStartsOnTheStoredScheme) {
    const auto dir = flowtest::FreshTempFolder("touch-schemes");
    auto cycled = flowtest::RunHeadlessIn(dir, Args("touch_cycle", 2.5));
    ASSERT_EQ(cycled.exitCode, 0) << cycled.output;
    EXPECT_EQ(cycled.report["controls"]["scheme"], "Buttons");
    EXPECT_EQ(cycled.report["controls"]["stored_index"], 0);

    auto tilt = flowtest::RunHeadlessIn(dir, Args("touch_tilt", 1.0));  // two taps: tilt
    ASSERT_EQ(tilt.exitCode, 0) << tilt.output;
    EXPECT_EQ(tilt.report["controls"]["stored_index"], 2);
    auto rerun = flowtest::RunHeadlessIn(
        dir, "--scene testdrive --platform mobile --size 2340x1080 --seconds 0.5");
    ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
    EXPECT_EQ(rerun.report["controls"]["scheme"], "Tilt");
    EXPECT_EQ(rerun.report["controls"]["index"], 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
