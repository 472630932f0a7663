// Scripted runs on the test drive's towing pad: the pickup hitches, tows and parks the
// trailer; the bike rides fast, leans into a circle, wheelies, is repaired on the move,
// crashes into the block and is reset; on a phone the hitch button hitches and unhitches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/app/run_helpers.h"

namespace apptest {
namespace {

// Ends in a slash because RunScripted appends the bare timeline file name to it.
const std::string kTimelines = std::string(CARSANDBOX_CONTENT_DIR) + "/timelines/";

// Starts the game headless on the test drive scene, feeds it the timeline and returns the parsed
// report. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value, so a failed exit code does not stop the report from being read. `extra` is
// glued straight onto the command line and must start with a space.
nlohmann::json RunScripted(const std::string& name, const std::string& timeline, int seconds,
                           const std::string& extra = "") {
    auto dir = FreshDir(name);
    const auto report = dir / "report.json";
    auto r = RunGame("--headless --scene testdrive --seconds " + std::to_string(seconds) +
                     " --input " + kTimelines + timeline + " --report " + report.string() +
                     " --data-dir " + (dir / "d").string() + extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto j = ReadJson(report);
    EXPECT_EQ(j["logs"]["error"], 0) << r.output;
    return j;
}

// Returns a reference into `list`, so the list has to outlive the result.
const nlohmann::json& Named(const nlohmann::json& list, const std::string& name) {
    for (const auto& e : list)
        if (e["name"] == name) return e;
    ADD_FAILURE() << "no " << name << " in " << list.dump();
    // Static, so the reference handed back for a missing name stays valid after the return.
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

// A value that is not a number becomes NAN, which fails any EXPECT_LT or EXPECT_GT on it.
double At(const nlohmann::json& sample, const char* key) {
    return sample[key].is_number() ? sample[key].get<double>() : NAN;
}

TEST(TowingRun, BackUpHitchTowRoundThePadAndPark) {
    const auto j = RunScripted("towing", "testdrive_towing.json", 46);
    const auto& samples = j["samples"];
    // -1 means not seen yet; each time is set once, at the first sample that shows the state.
    double hitchedAt = -1, towedAt = -1, maxAngleAt30 = 0, parkedAt = -1;
    nlohmann::json parkedPosition, lastPosition;
    for (const auto& s : samples) {
        const double t = s["time"];
        const auto& trailer = Named(s["trailers"], "Trailer");
        const std::string state = trailer["state"];
        if (hitchedAt < 0 && state == "pulling_in") hitchedAt = t;
        if (towedAt < 0 && state == "towed") towedAt = t;
        if (state == "towed") {
            EXPECT_EQ(s["car"], "Pickup");
            EXPECT_EQ(trailer["car"], "Pickup");
            EXPECT_EQ(trailer["joints"], 1) << t;
            EXPECT_TRUE(trailer["leg_up"].get<bool>()) << t;
            EXPECT_LT(At(trailer, "gap_m"), 0.05) << t;  // on the ball
            const double kmh = s["speed_kmh"];
            // Only samples within 3 km/h of 30 count toward the swing. The running maximum comes
            // first in std::max, so a NAN angle leaves it unchanged.
            if (kmh > 27 && kmh < 33)
                maxAngleAt30 = std::max(maxAngleAt30, std::fabs(At(trailer, "hitch_angle_deg")));
        }
        // Waiting for towedAt keeps a trailer that is parked before the hitch from counting as the
        // parking.
        if (towedAt > 0 && parkedAt < 0 && state == "parked") {
            parkedAt = t;
            parkedPosition = trailer["position"];
        }
        // Also runs for the sample that has just set parkedAt, so lastPosition is filled whenever
        // parkedPosition is. From there on the trailer may not leave the parked state.
        if (parkedAt > 0) {
            EXPECT_EQ(state, "parked");
            EXPECT_EQ(trailer["joints"], 0);
            EXPECT_FALSE(trailer["leg_up"].get<bool>());
            EXPECT_EQ(trailer["brake"], 1.0);
            lastPosition = trailer["position"];
        }
    }
    ASSERT_GT(hitchedAt, 0) << "T at 4 s in reach of the trailer";
    EXPECT_LE(towedAt - 4.0, 3.0) << "towed within 3 s of T";
    EXPECT_GT(maxAngleAt30, 15.0) << "the trailer swings out in the circle at 30 km/h";
    // parkedAt needs a tow first, so this also stops a run that never towed, before the still
    // empty positions are read below.
    ASSERT_GT(parkedAt, 36.0);
    // Parked where it was left: under half a metre in the last ten seconds.
    const double moved =
        std::hypot(lastPosition[0].get<double>() - parkedPosition[0].get<double>(),
                   lastPosition[2].get<double>() - parkedPosition[2].get<double>());
    // Only x and z are measured, so a change in height does not count. Shifts of 0.3 m and 0.4 m
    // make 0.5 m, which already fails.
    EXPECT_LT(moved, 0.5);
    // The other trailer was never touched.
    EXPECT_EQ(Named(j["trailers"], "Boat trailer")["state"], "parked");
}

TEST(BikeRun, FastCircleWheelieRepairCrashAndReset) {
    const auto j = RunScripted("bike", "testdrive_bike.json", 40);
    EXPECT_GE(j["player"]["max_speed_kmh"].get<double>(), 80.0);
    const auto& samples = j["samples"];
    // The start values lie outside the result wanted: with no sample in the circle the maximum
    // stays 0 and fails its check below.
    double maxLeanInCircle = 0, minLeanInCircle = 90;
    bool wheelie = false, repairedRiding = false, crashAtSpeed = false;
    double before = 0;
    for (const auto& s : samples) {
        const double t = s["time"];
        const auto& bike = Named(s["bikes"], "Bike");
        if (t < 1.5) continue;
        EXPECT_EQ(s["car"], "Bike");
        const double lean = bike["lean_deg"];
        if (t >= 15.0 && t <= 24.0) {  // circling right on the pad
            maxLeanInCircle = std::max(maxLeanInCircle, lean);
            minLeanInCircle = std::min(minLeanInCircle, lean);
        }
        // The grounded rear wheel tells a wheelie from a jump; one such sample is enough.
        if (!bike["front_grounded"].get<bool>() && bike["rear_grounded"].get<bool>() &&
            bike["pitch_deg"].get<double>() > 4.0)
            wheelie = true;
        if (t > 27.2 && t < 28.1) {  // after F2 at about 50 km/h: still riding
            EXPECT_FALSE(bike["in_crash"].get<bool>()) << t;
            repairedRiding = repairedRiding || s["speed_kmh"].get<double>() > 45.0;
        }
        // Must run before `before` is updated: it then holds the previous sample's speed, since
        // the impact may already have slowed the bike in this one.
        if (bike["crashes"] == 1 && !crashAtSpeed) crashAtSpeed = before > 45.0;
        before = s["speed_kmh"];
        if (t > 35.0) {  // R at 34.1: back on its wheels
            EXPECT_FALSE(bike["in_crash"].get<bool>());
            EXPECT_TRUE(s["upright"].get<bool>());
        }
        EXPECT_LE(bike["crashes"].get<int>(), 1) << t;
    }
    // Lean is compared with its sign, so a moment leaning the other way gives a negative minimum
    // and fails.
    EXPECT_GE(minLeanInCircle, 10.0) << "leaning inward all round";
    EXPECT_GE(maxLeanInCircle, 15.0);
    EXPECT_TRUE(wheelie);
    EXPECT_TRUE(repairedRiding);
    EXPECT_TRUE(crashAtSpeed) << "one crash, into the block at about 50 km/h";
    // The count has to survive the reset: still 1 at the end, not back at 0.
    EXPECT_EQ(Named(j["bikes"], "Bike")["crashes"], 1);
}

TEST(TowingRun, OnAPhoneTheHitchButtonHitchesAndUnhitches) {
    const auto j =
        RunScripted("hitch_touch", "testdrive_hitch_touch.json", 10, " --platform mobile");
    std::string before, during, after;
    for (const auto& s : j["samples"]) {
        const double t = s["time"];
        const std::string state = Named(s["trailers"], "Trailer")["state"];
        // Exact comparison works because 3.5, 7.5 and 9.5 have exact binary values. If no sample
        // falls on such a time, its string stays empty and the check below fails.
        if (t == 3.5) before = state;
        if (t == 7.5) during = state;
        if (t == 9.5) after = state;
    }
    EXPECT_EQ(before, "parked");
    EXPECT_EQ(during, "towed");
    EXPECT_EQ(after, "parked");
    // Looks for the label's path as a key only; its text is not compared.
    EXPECT_TRUE(j["ui"]["texts"].contains("PlayerController_Pickup/TouchControls/Hitch/Label"));
}

}  // namespace
}  // namespace apptest
