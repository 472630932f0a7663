// The broken-car screen end to end, through the real executable with the scripted ad network
// (--ads fill: an ad covers the game on the next tick, a rewarded one pays 0.5 s later and
// closes 0.1 s after that). The shipped road car restores smoothly, as here, but its wheels
// (100 health) take only about 2-4 from a 60 km/h crash into the yard's heavy block, so these
// runs use a copy of the content whose road car has wheels of 1.5 health; the levels and the
// rest of the car are the shipped ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "tests/game/flow/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void WeakenWheels(json& o) {
    if (o.value("name", "").rfind("Wheel ", 0) == 0 && o.contains("components"))
        for (auto& c : o["components"])
            if (c["type"] == "Wheel") c["Health"] = 1.5;
    if (o.contains("children"))
        for (auto& k : o["children"]) WeakenWheels(k);
}

class BreakRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = flowtest::FreshTempFolder("break_run");
        ASSERT_FALSE(dir.empty());
        const fs::path source = CARSANDBOX_CONTENT_DIR;
        const fs::path content = dir / "content";
        fs::create_directories(content / "templates");
        for (const auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "templates")
                fs::create_directory_symlink(e.path(), content / e.path().filename());
        for (const auto& e : fs::directory_iterator(source / "templates"))
            if (e.path().filename() != "car_road.json")
                fs::create_symlink(e.path(), content / "templates" / e.path().filename());
        std::ifstream in(source / "templates" / "car_road.json");
        json car = json::parse(in);
        WeakenWheels(car);
        std::ofstream(content / "templates" / "car_road.json") << car.dump();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // "EnableSounds" stored, as the sound toggle of the settings would.
    void SeedEnableSounds() {
        const fs::path was = engine::Prefs::FilePath().parent_path();
        engine::Prefs::Open(dir / "data");
        engine::Prefs::SetString("EnableSounds", "");
        engine::Prefs::Save();
        if (was.empty())
            engine::Prefs::Close();
        else
            engine::Prefs::Open(was);
    }
    std::string Timeline(const char* name, const json& events) {
        const fs::path p = dir / name;
        std::ofstream(p) << events.dump();
        return p.string();
    }
    flowtest::Run Play(const std::string& scene, const std::string& timeline, float seconds) {
        return flowtest::RunHeadlessIn(dir, "--scene " + scene + " --seed 1 --ads fill --content " +
                                                (dir / "content").string() + " --input " +
                                                timeline + " --seconds " + std::to_string(seconds));
    }
    static std::vector<std::string> States(const json& report) {
        std::vector<std::string> out;
        for (const auto& c : report["break"]["changes"]) out.push_back(c["state"]);
        return out;
    }

    fs::path dir;
};

// The yard: the first crash after 45 s (so the interstitial the sequence pings may show),
// "Repair" for a rewarded ad, then a second crash.
TEST_F(BreakRun, YardRepairForAnAdThenASecondCrashReopensTheScreen) {
    SeedEnableSounds();
    const std::string timeline = Timeline("yard.json", json::parse(R"([
            {"t": 44.0, "key": "W", "down": true}, {"t": 50.5, "key": "W", "down": false},
            {"t": 56.0, "click": "Car break screen/Screen/Buttons/Repair"},
            {"t": 59.0, "key": "S", "down": true}, {"t": 64.0, "key": "S", "down": false},
            {"t": 64.5, "key": "W", "down": true}, {"t": 71.0, "key": "W", "down": false}])"));

    // Broken, the sequence's interstitial shown and closed: still paused behind the buttons.
    const flowtest::Run broken = Play("yard", timeline, 55.5f);
    ASSERT_EQ(broken.exitCode, 0) << broken.output;
    const json& b = broken.report["break"];
    EXPECT_EQ(b["state"], "waiting");
    EXPECT_EQ(States(broken.report), (std::vector<std::string>{"countdown", "waiting"}));
    EXPECT_EQ(b["time_scale"], 0.0);
    EXPECT_NEAR(b["listener_volume"].get<double>(), 1.0 / 3.0, 1e-3);
    EXPECT_EQ(broken.report["ads"]["shown"]["interstitial"], 1);
    EXPECT_FALSE(broken.report["ads"]["in_ad"].get<bool>());
    const auto& health = broken.report["damage"]["cars"][0]["health"];
    EXPECT_TRUE(health["Wheel FL"] == 0.0 || health["Wheel FR"] == 0.0) << health.dump();

    // Repaired for the ad: time runs, the sound is back at 0.4, the wheels are whole.
    const flowtest::Run repaired = Play("yard", timeline, 58.5f);
    ASSERT_EQ(repaired.exitCode, 0) << repaired.output;
    const json& r = repaired.report["break"];
    EXPECT_EQ(r["state"], "idle");
    EXPECT_EQ(r["time_scale"], 1.0);
    EXPECT_NEAR(r["listener_volume"].get<double>(), 0.4, 1e-3);
    EXPECT_EQ(repaired.report["ads"]["rewards_paid"], 1);
    EXPECT_EQ(repaired.report["ads"]["shown"]["rewarded"], 1);
    for (const char* w : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
        EXPECT_EQ(repaired.report["damage"]["cars"][0]["health"][w], 100.0) << w;
    EXPECT_EQ(States(repaired.report), (std::vector<std::string>{"countdown", "waiting", "idle"}));

    // The second crash opens it again.
    const flowtest::Run again = Play("yard", timeline, 78.0f);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(States(again.report),
              (std::vector<std::string>{"countdown", "waiting", "idle", "countdown", "waiting"}));
    EXPECT_EQ(again.report["errors"].size(), 0u) << again.report["errors"].dump();
}

// The city: a swerve left off the start street into the kerb and the buildings, then
// "Next car", which opens the city's car select screen: its next car is taken over.
TEST_F(BreakRun, CityNextCarHandsThePlayerAnotherCar) {
    const std::string timeline = Timeline("city.json", json::parse(R"([
            {"t": 0.3, "key": "W", "down": true}, {"t": 9.0, "key": "W", "down": false},
            {"t": 2.0, "key": "A", "down": true}, {"t": 2.6, "key": "A", "down": false},
            {"t": 14.0, "click": "Car break screen/Screen/Buttons/Next car"},
            {"t": 14.6, "click": "Car select screen/Screen/Card/Next"},
            {"t": 15.2, "click": "Car select screen/Screen/Card/Take over"}])"));
    const flowtest::Run before = Play("city", timeline, 13.5f);
    ASSERT_EQ(before.exitCode, 0) << before.output;
    ASSERT_EQ(before.report["break"]["state"], "waiting") << before.report["break"].dump();
    const std::string first = before.report["player"]["car"];

    const flowtest::Run choosing = Play("city", timeline, 14.4f);
    ASSERT_EQ(choosing.exitCode, 0) << choosing.output;
    EXPECT_EQ(choosing.report["break"]["state"], "idle");
    EXPECT_EQ(choosing.report["break"]["time_scale"], 1.0) << "the game runs while choosing";
    EXPECT_EQ(choosing.report["car_select"]["open"], true);

    const flowtest::Run after = Play("city", timeline, 16.0f);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_EQ(after.report["break"]["state"], "idle");
    EXPECT_EQ(after.report["break"]["time_scale"], 1.0);
    // The settings' sound switch is on at the first start and stores "EnableSounds".
    EXPECT_EQ(after.report["break"]["listener_volume"], 0.4);
    EXPECT_EQ(after.report["car_select"]["open"], false);
    EXPECT_NE(after.report["player"]["car"], first);
    EXPECT_EQ(after.report["errors"].size(), 0u) << after.report["errors"].dump();
}

// The race: full throttle straight on from the grid until the car has run into the field and
// the barriers hard enough, then "Restart": the level loads again and the sound is as it was.
TEST_F(BreakRun, RaceRestartKeepsTheVolume) {
    const std::string timeline = Timeline("race.json", json::parse(R"([
            {"t": 1.0, "click": "RaceController/Race canvas/Before race/Panel/Start"},
            {"t": 1.2, "key": "W", "down": true}, {"t": 17.0, "key": "W", "down": false}])"));
    const flowtest::Run broken = Play("race", timeline, 20.0f);
    ASSERT_EQ(broken.exitCode, 0) << broken.output;
    ASSERT_EQ(broken.report["break"]["state"], "waiting") << broken.report["break"].dump();
    EXPECT_NEAR(broken.report["break"]["listener_volume"].get<double>(), 1.0 / 3.0, 1e-3);

    json events = json::parse(R"([
            {"t": 1.0, "click": "RaceController/Race canvas/Before race/Panel/Start"},
            {"t": 1.2, "key": "W", "down": true}, {"t": 17.0, "key": "W", "down": false},
            {"t": 21.0, "click": "Car break screen/Screen/Buttons/Restart"}])");
    const flowtest::Run restarted = Play("race", Timeline("race2.json", events), 24.0f);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_EQ(restarted.report["break"]["state"], "idle");
    EXPECT_EQ(restarted.report["break"]["changes"].size(), 0u);  // a fresh level
    EXPECT_EQ(restarted.report["break"]["listener_volume"], 1.0);
}

}  // namespace
