// The test drive's parked car sleeps beside the road until the player runs into it at about
// 30 km/h; its sleeping changes nothing of the player's drive (same run with sleep off).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/app/run_helpers.h"

namespace apptest {
namespace {

const nlohmann::json* Find(const nlohmann::json& vehicles, const std::string& name) {
    for (const auto& v : vehicles)
        if (v["name"] == name) return &v;
    return nullptr;
}

TEST(ParkedCar, IsHitAndMovesAndItsSleepLeavesThePlayersDriveAlone) {
    auto dir = FreshDir("parked");
    // Up to about 33 km/h, then a touch of left steer that runs the car into the parked one.
    WriteFile(dir / "drive.json", R"([{"t": 0.5, "key": "W", "down": true},
                                      {"t": 3.0, "key": "W", "down": false},
                                      {"t": 3.0, "key": "A", "down": true},
                                      {"t": 3.3, "key": "A", "down": false}])");
    nlohmann::json runs[2];
    for (int i = 0; i < 2; ++i) {
        const bool sleep = i == 0;
        if (!sleep) setenv("CARSANDBOX_WHEEL_SLEEP", "0", 1);
        const auto report = dir / (sleep ? "on.json" : "off.json");
        auto r = RunGame("--headless --scene testdrive --seconds 9 --input " +
                         (dir / "drive.json").string() + " --report " + report.string() +
                         " --data-dir " + (dir / "d").string());
        unsetenv("CARSANDBOX_WHEEL_SLEEP");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        runs[i] = ReadJson(report);
        ASSERT_TRUE(runs[i].contains("wheel_vehicles")) << runs[i].dump();
    }
    const nlohmann::json* asleep = Find(runs[0]["wheel_vehicles"], "Parked car");
    const nlohmann::json* awake = Find(runs[1]["wheel_vehicles"], "Parked car");
    ASSERT_TRUE(asleep && awake);
    EXPECT_GE((*asleep)["times_asleep"].get<int>(), 1);
    EXPECT_EQ((*awake)["times_asleep"].get<int>(), 0);
    // Knocked from where it stood (-6, 40).
    const auto& p = (*asleep)["position"];
    const double moved = std::hypot(p[0].get<double>() + 6.0, p[2].get<double>() - 40.0);
    EXPECT_GT(moved, 0.5) << asleep->dump();
    const double hit = (*asleep)["last_woke_time_s"].get<double>();
    EXPECT_GT(hit, 3.0);

    const auto& on = runs[0]["samples"];
    const auto& off = runs[1]["samples"];
    ASSERT_EQ(on.size(), off.size());
    bool hitAtAbout30 = false;
    int compared = 0;
    for (size_t i = 0; i < on.size(); ++i) {
        if (on[i]["time"].get<double>() >= hit) break;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(on[i]["position"][k].get<double>(), off[i]["position"][k].get<double>(),
                        1e-4)
                << "at " << on[i]["time"];
        const double kmh = on[i]["speed_kmh"].get<double>();
        hitAtAbout30 = kmh > 27.0 && kmh < 36.0;
        ++compared;
    }
    EXPECT_GT(compared, 6);
    EXPECT_TRUE(hitAtAbout30) << "speed just before the hit";
}

}  // namespace
}  // namespace apptest
