// A scripted test drive into the parked car: the driving panel's speed and gear in the report
// agree with the player's car, and the hit is heard in the step it happens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/run_helpers.h"

namespace apptest {
namespace {

TEST(PresentationRun, PanelFiguresAgreeWithTheCarAndTheHitIsHeardAtOnce) {
    auto dir = FreshDir("presentation");
    // Up to about 33 km/h, then a touch of left steer into the parked car.
    WriteFile(dir / "drive.json", R"([{"t": 0.5, "key": "W", "down": true},
                                      {"t": 3.0, "key": "W", "down": false},
                                      {"t": 3.0, "key": "A", "down": true},
                                      {"t": 3.3, "key": "A", "down": false}])");
    const auto report = dir / "report.json";
    auto r = RunGame("--headless --scene testdrive --seconds 7 --input " +
                     (dir / "drive.json").string() + " --report " + report.string() +
                     " --data-dir " + (dir / "d").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json run = ReadJson(report);

    ASSERT_TRUE(run.contains("ui")) << run.dump();
    // The visible labels by object path: the panel's own are below its CarStateUI object.
    const nlohmann::json& texts = run["ui"]["texts"];
    auto panel = [&](const std::string& label) -> std::string {
        const std::string tail = "/CarStateUI/Gauge/" + label;
        for (const auto& [path, text] : texts.items())
            if (path.size() >= tail.size() &&
                path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return text.get<std::string>();
        ADD_FAILURE() << "no " << tail << " in " << texts.dump();
        return "";
    };
    const double kmh = run["player"]["speed_kmh"].get<double>();
    EXPECT_NEAR(std::stod(panel("Speed")), kmh, 1.0);
    const int gear = run["player"]["gear"].get<int>();
    EXPECT_EQ(panel("Gear"), gear < 0 ? "-1" : gear == 0 ? "- " : std::to_string(gear));
    EXPECT_EQ(panel("Units"), "km/h");

    const nlohmann::json& sound = run["vehicle_sound"];
    ASSERT_FALSE(sound["collisions_time_s"].empty()) << sound.dump();
    const double contact = sound["collisions_time_s"][0].get<double>();
    bool heard = false;
    for (const auto& shot : sound["one_shots"]) {
        const double t = shot["time_s"].get<double>();
        if (t >= contact && t - contact <= 0.05 &&
            shot["clip"].get<std::string>().rfind("SfxHit", 0) == 0) {
            heard = true;
            EXPECT_GT(shot["volume"].get<double>(), 0.1);
        }
    }
    EXPECT_TRUE(heard) << sound.dump();
}

}  // namespace
}  // namespace apptest
