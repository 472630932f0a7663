// The player's part of the run report: the car's state now and every 0.5 s of game time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/PlayerRunReport.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;

namespace {

// Goes through the scene and RunReport::Fill as the game does, with no recorder made by the test.
// 120 frames of 1/60 s make 2 s, which gives samples at 0.5, 1.0, 1.5 and 2.0.
TEST(PlayerRunReport, SamplesEveryHalfSecondAndDescribesTheCar) {
    World world;
    world.MakeCar("Reported", CarOptions::At({1, 2, 3}, 270.0f));
    engine::GameObject::Create("GameController")->AddComponent<Vexa::GameController>();
    world.Frames(120, 1.0f / 60.0f);  // 2 s

    nlohmann::json report;
    engine::RunReport::Fill(report);
    ASSERT_TRUE(report.contains("player"));
    const auto& player = report["player"];
    EXPECT_EQ(player["car"], "Reported");
    // Compared exactly: the car must not have moved at all from where it was placed.
    EXPECT_EQ(player["position"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_EQ(player["speed_kmh"], 0.0);
    EXPECT_EQ(player["max_speed_kmh"], 0.0);
    EXPECT_EQ(player["gear"], 0);
    EXPECT_EQ(player["upright"], true);
    // Yaw is reported as a signed angle, so the 270 degrees the car was placed with come out as
    // -90.
    EXPECT_EQ(player["yaw"], -90.0);

    const auto& samples = report["samples"];
    ASSERT_EQ(samples.size(), 4u);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The first sample falls at the end of the first interval, not at time zero, hence i + 1.
        EXPECT_NEAR(samples[i]["time"].get<double>(), 0.5 * (i + 1), 1e-3);
        EXPECT_EQ(samples[i]["car"], "Reported");
    }
}

// The samples due by 1.6 s are those at 0.5, 1.0 and 1.5. At 1.7 s the next one, at 2.0, is not
// due yet, so the count stays at 3. Without a car the samples are still taken, and the description
// has a null car instead of lacking the field.
TEST(PlayerRunReport, LongFrameTakesEveryDueSampleAndNoCarReadsNull) {
    World world;
    Vexa::PlayerRunReport report;
    report.Tick(nullptr, 1.6);  // one frame covering three intervals
    EXPECT_EQ(report.sampleCount(), 3);
    report.Tick(nullptr, 1.7);
    EXPECT_EQ(report.sampleCount(), 3);
    nlohmann::json out;
    report.Describe(nullptr, out);
    EXPECT_TRUE(out["car"].is_null());
}

// A window or a headless run without --report keeps no history: an hour of play must not
// grow the samples.
TEST(PlayerRunReport, NoSamplesAreKeptWhenNoReportIsWanted) {
    World world;
    Vexa::PlayerRunReport report;
    // The switch is shared by the whole process, so it is turned back on right after the one tick
    // that needs it off.
    engine::RunReport::SetWanted(false);
    report.Tick(nullptr, 3600.0);
    engine::RunReport::SetWanted(true);
    EXPECT_EQ(report.sampleCount(), 0);
    // Recording resumes after the unrecorded hour; the check asks for some samples and leaves
    // their number open.
    report.Tick(nullptr, 3600.5);
    EXPECT_GT(report.sampleCount(), 0);
}

// A half turn about the forward axis points the car's up direction at the ground but leaves its
// nose where it was, so the heading still reads 30 degrees.
TEST(PlayerRunReport, UpsideDownIsNotUpright) {
    World world;
    Vexa::CarController* car = world.MakeCar("Rolled");
    car->transform()->SetRotation(engine::Quat::Euler({0, 30, 180}));
    Vexa::PlayerRunReport report;
    nlohmann::json out;
    report.Describe(car, out);
    EXPECT_EQ(out["upright"], false);
    EXPECT_NEAR(out["yaw"].get<double>(), 30.0, 1e-2);
}

}  // namespace
